/*
 * Computes treasure-box rewards for a stage or for the town and ends both in one publishing step,
 * which stores the reward and notifies a subject if there is one. A stage reward is drawn at
 * random from the matching master row; a town reward follows from one money figure without chance.
 * Amounts that do not apply are set to None. A roll that fails publishes nothing, so the previous
 * reward stays the last one.
 */
#include "game/stage/TreasureBoxReward.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/math/Random.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterValueUtil.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"

#include <algorithm>
#include <exception>

namespace game {

namespace {
constexpr auto kNoTownMoney = Hide("TreasureBoxRewardRoller: the town data has no treasure-box money");
constexpr auto kBadValue = Hide("TreasureBoxRewardRoller: a master value did not parse; no reward: ");
constexpr auto kNoMasters = Hide("TreasureBoxRewardRoller: no master data; no reward");
constexpr int32_t kBuildingMoneyUnit = 5;
constexpr int32_t kAdFactor = 3;

// Callers multiply in 64 bits first, so an oversized product is clamped to the int32 limits
// instead of overflowing.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// (unit, a count drawn from min..max, times factor); none when min is above max.
std::optional<RewardAmount> RollAmount(std::string_view text, int32_t factor) {
    int32_t unit = 0;
    int32_t min = 0;
    int32_t max = 0;
    MasterValueUtil::ParseIntTriple(text, unit, min, max);
    if (min > max) return std::nullopt;
    // The factor applies after the draw: with min 2, max 4 and factor 2 the count is 4, 6 or 8,
    // never 5.
    const int32_t count = engine::Random::RangeInclusive(min, max);
    return RewardAmount{unit, Saturate(static_cast<int64_t>(count) * factor)};
}
} // namespace

int32_t RewardAmount::Total() const {
    return Saturate(static_cast<int64_t>(Unit) * Count);
}

// Marks an amount that does not apply. Test the fields to recognise it, not Total(), which gives
// -1 * -1 = 1.
const RewardAmount& RewardAmount::None() {
    static const RewardAmount none{-1, -1};
    return none;
}

void TreasureBoxRewardRoller::RollStageReward(int32_t worldId, int32_t stageNo, UserData*,
                                              TreasureBoxKind boxKind) {
    const MasterManager* masters = MasterManagerAccess::Get();
    if (masters == nullptr || masters->World() == nullptr) {
        engine::Debug::LogError(kNoMasters.Reveal());
        return;
    }
    RollStageReward(masters->World()->Rows(), worldId, stageNo, boxKind, [](std::string_view ids) {
        int32_t id = 0;
        MasterValueUtil::PickRandomCollectionId(ids, id);
        return id;
    });
}

// Works only from the rows and picker passed in, so it needs no master manager. When no row
// matches both world and stage it returns without a log entry or a reward.
void TreasureBoxRewardRoller::RollStageReward(const std::vector<WorldMasterRow>& rows, int32_t worldId,
                                              int32_t stageNo, TreasureBoxKind boxKind,
                                              const CollectionPicker& pickCollection) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const WorldMasterRow& r) {
        return r.WorldId == worldId && r.StageNo == stageNo;
    });
    if (row == rows.end()) return;
    const int32_t factor = boxKind == TreasureBoxKind::Gold ? 2 : 1;
    // Filled locally and published only once complete, so a value that fails halfway never reaches
    // the last reward or the subject.
    TreasureBoxReward reward;
    try {
        std::optional<RewardAmount> money = RollAmount(row->TreasureBoxMoney, factor);
        std::optional<RewardAmount> gem = RollAmount(row->TreasureBoxGem, factor);
        if (!money || !gem) {
            engine::Debug::LogError(kBadValue.Reveal() + row->TreasureBoxMoney + " / " + row->TreasureBoxGem);
            return;
        }
        reward.BoxKind = boxKind;
        reward.Money = *money;
        // Builds on the count already multiplied by the box factor: a gold box that draws 3 has
        // count 6, and 18 with the ad.
        reward.MoneyWithAd =
            RewardAmount{money->Unit, Saturate(static_cast<int64_t>(money->Count) * kAdFactor)};
        reward.Gem = *gem;
        reward.CollectionId = pickCollection ? pickCollection(row->CollectionCategoryIds) : 0;
    } catch (const engine::Exception& e) {
        engine::Debug::LogError(kBadValue.Reveal() + e.what());
        return;
    }
    // Publishing stays outside the try block, so an exception from a subscriber is not logged as a
    // bad master value.
    reward.BuildingMoney = RewardAmount::None();
    reward.BuildingMoneyWithAd = RewardAmount::None();
    Publish(reward);
}

void TreasureBoxRewardRoller::RollTownReward(UserData& userData) {
    const auto* town = dynamic_cast<const ITownTreasureBoxMoney*>(userData.GetSTownData());
    // The cast also gives null when there is no town data at all, so both cases end in the same
    // log entry.
    if (town == nullptr) {
        engine::Debug::LogError(kNoTownMoney.Reveal());
        return;
    }
    RollTownReward(town->TreasureBoxMoney());
}

void TreasureBoxRewardRoller::RollTownReward(int32_t money) {
    TreasureBoxReward reward;
    reward.BoxKind = TreasureBoxKind::Invalid;
    reward.Money = RewardAmount::None();
    reward.MoneyWithAd = RewardAmount::None();
    reward.Gem = RewardAmount::None();
    reward.CollectionId = -1;
    reward.BuildingMoney = RewardAmount{kBuildingMoneyUnit, money / kBuildingMoneyUnit};
    // Multiplies before dividing, which loses less to rounding: money 1003 gives count 200 without
    // the ad, and 3009 / 5 = 601 with it rather than 600.
    reward.BuildingMoneyWithAd = RewardAmount{
        kBuildingMoneyUnit, Saturate(static_cast<int64_t>(money) * kAdFactor / kBuildingMoneyUnit)};
    Publish(reward);
}

void TreasureBoxRewardRoller::Publish(const TreasureBoxReward& reward) {
    // Stored before notifying, so a subscriber that reads the last reward already finds this one.
    _lastReward = reward;
    if (_subject) _subject->OnNext(reward);
}

// May be called twice. A later Publish still stores its reward but notifies nobody.
void TreasureBoxRewardRoller::Dispose() {
    if (_subject) _subject->Dispose();
    _subject.reset();
}

TreasureBoxRewardViewData TreasureBoxRewardViewData::ForStage(TreasureBoxKind boxKind, int32_t money,
                                                              int32_t moneyWithAd, int32_t gem,
                                                              int32_t collectionId) {
    // Values are matched to fields by position and nearly all are int32_t, so a swapped pair would
    // still compile. The -1 entries are the town's two amounts.
    return {static_cast<int32_t>(boxKind), money, -1, moneyWithAd, gem, -1, collectionId};
}

TreasureBoxRewardViewData TreasureBoxRewardViewData::ForTown(int32_t buildingMoney,
                                                             int32_t buildingMoneyWithAd) {
    return {static_cast<int32_t>(TreasureBoxKind::STown), -1, buildingMoney, -1, -1, buildingMoneyWithAd, -1};
}

void RegisterTreasureBoxRewardRoller() {
    // Starts from the set already registered and changes one factory, so the other registrations
    // survive being written back.
    UserDataNeighbours neighbours = UserDataNeighbours::Registered();
    neighbours.MakeTreasureBoxRewardRoller = []() -> std::unique_ptr<IUserDataDisposable> {
        return std::make_unique<TreasureBoxRewardRoller>();
    };
    UserDataNeighbours::Register(std::move(neighbours));
}

} // namespace game
