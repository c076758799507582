#pragma once
// Which reward a rewarded ad was asked for, and the events through which that ad's outcome
// reaches the game (shown, closed, failed to display, not ready, reward granted). Not
// stored: every new user data starts at LevelUpSize.

#include "engine/core/Event.h"
#include "game/save/UserDataSection.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

// The first four follow the order of the talent kinds.
enum class RewardedAdPlacement : int32_t {
    LevelUpSize = 0,
    LevelUpSpeed = 1,
    LevelUpCapacity = 2,
    LevelUpBuddy = 3,
    SkinClaimResult = 4,
    TreasureBox = 5,
    CleanSweep = 6,
    StageClearGem = 7,
    Boost = 8,
    AddGem = 9,
    ShowerUnlock = 10,
    STownTreasureBox = 11,
    STownAddMoney = 12,
    STownAddMoneyForBuilding = 13,
    Count = 14, // __Count__
};

inline constexpr int32_t kRewardedAdPlacementCount = static_cast<int32_t>(RewardedAdPlacement::Count);

class RewardAdState final : public IUserDataDisposable {
public:
    // The analytics placement name of each kind, by the kind's value.
    static const std::array<std::string, kRewardedAdPlacementCount>& PlacementNames();

    RewardedAdPlacement Kind() const { return _kind; }
    void SetKind(RewardedAdPlacement kind) { _kind = kind; }
    // 1..3 select that kind; anything else LevelUpSize (a talent kind maps onto its level-up).
    void SetKindAlt(int32_t kind);
    // The placement name of the current kind; fails (engine::IndexOutOfRangeError) for a kind
    // outside the fourteen.
    const std::string& GetPlacementName() const;

    void RaiseAdShown() const { AdShown.Invoke(); }
    void RaiseAdHidden() const { AdClosed.Invoke(); }
    void RaiseAdFailedToDisplay() const { AdFailedToDisplay.Invoke(); }
    void RaiseAdNotReady() const { AdNotReady.Invoke(); }
    // RewardGranted with the current kind, then RewardReceived.
    void RaiseRewardReceived() const;

    void Dispose() override {}

    engine::Event<RewardAdState> AdShown;
    engine::Event<RewardAdState> AdClosed;
    engine::Event<RewardAdState> AdFailedToDisplay;
    engine::Event<RewardAdState> AdNotReady;
    engine::Event<RewardAdState> RewardReceived;
    engine::Event<RewardAdState, RewardedAdPlacement> RewardGranted;

private:
    RewardedAdPlacement _kind = RewardedAdPlacement::LevelUpSize;
};

} // namespace game
