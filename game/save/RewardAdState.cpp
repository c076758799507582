/*
 * Ties the chosen ad kind to its placement name and hands out a granted reward, first with its
 * kind and then as a plain signal.
 */
#include "game/save/RewardAdState.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

namespace game {

const std::array<std::string, kRewardedAdPlacementCount>& RewardAdState::PlacementNames() {
    // The kind's value is the index, so the order here must follow the enumeration.
    static const std::array<std::string, kRewardedAdPlacementCount> names{
        Hide("LevelUpSize").Reveal(),     Hide("LevelUpSpeed").Reveal(),
        Hide("LevelUpCapacity").Reveal(), Hide("LevelUpBuddy").Reveal(),
        Hide("SkinClaimResult").Reveal(), Hide("TreasureBox").Reveal(),
        Hide("CleanSweep").Reveal(),      Hide("StageClearGem").Reveal(),
        Hide("Boost").Reveal(),           Hide("AddGem").Reveal(),
        Hide("ShowerUnlock").Reveal(),    Hide("STownTreasureBox").Reveal(),
        Hide("STownAddMoney").Reveal(),   Hide("STownAddMoneyForBuilding").Reveal(),
    };
    return names;
}

void RewardAdState::SetKindAlt(int32_t kind) {
    // 3 gives LevelUpBuddy, while 4 gives LevelUpSize, not SkinClaimResult; 0 reaches LevelUpSize
    // through the fallback.
    _kind =
        kind >= 1 && kind <= 3 ? static_cast<RewardedAdPlacement>(kind) : RewardedAdPlacement::LevelUpSize;
}

const std::string& RewardAdState::GetPlacementName() const {
    // The checked access is what rejects Count, whose value 14 is one past the last name.
    return engine::At(PlacementNames(), static_cast<long long>(_kind));
}

void RewardAdState::RaiseRewardReceived() const {
    RewardGranted.Invoke(_kind);
    RewardReceived.Invoke();
}

} // namespace game
