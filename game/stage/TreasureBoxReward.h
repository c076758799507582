#pragma once
// What an opened treasure box holds, rolled before the player chooses: a plain reward and a
// larger one for watching an ad. A stage box pays money, or three times the money plus gems and
// one collection item; the town box pays building money, or three times as much. The roll is
// kept as the last reward and published; whoever opened the box shows it and pays from it.
// Every amount is a number of dropped pieces of one value each.

#include "engine/rx/Subject.h"
#include "game/data/WorldServiceMasters.h"
#include "game/base/GameConstants.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class UserData;

struct RewardAmount {
    int32_t Unit = -1;
    int32_t Count = -1;

    // Unit x Count, saturated to 32 bits.
    int32_t Total() const;
    bool IsEmpty() const { return Count <= 0; }
    static const RewardAmount& None();
    bool operator==(const RewardAmount&) const = default;
};

struct TreasureBoxReward {
    TreasureBoxKind BoxKind = TreasureBoxKind::Invalid;
    RewardAmount Money;
    RewardAmount MoneyWithAd;
    RewardAmount Gem;
    int32_t CollectionId = -1;
    RewardAmount BuildingMoney;
    RewardAmount BuildingMoneyWithAd;
};

// The town's save model, where it tells the money of the town's treasure box.
class ITownTreasureBoxMoney {
public:
    virtual ~ITownTreasureBoxMoney() = default;
    virtual int32_t TreasureBoxMoney() const = 0;
};

class TreasureBoxRewardRoller final : public IUserDataDisposable {
public:
    // A collection item ID drawn from the listed category IDs; 0 when they hold none.
    using CollectionPicker = std::function<int32_t(std::string_view categoryIds)>;

    // Reads the World and Collection tables of the application's master manager.
    void RollStageReward(int32_t worldId, int32_t stageNo, UserData* userData, TreasureBoxKind boxKind);
    // The same over the given rows and picker.
    void RollStageReward(const std::vector<WorldMasterRow>& rows, int32_t worldId, int32_t stageNo,
                         TreasureBoxKind boxKind, const CollectionPicker& pickCollection);
    // Reads the town's treasure-box money; no reward (an error logged) when the town data
    // does not tell it.
    void RollTownReward(UserData& userData);
    void RollTownReward(int32_t money);

    const std::optional<TreasureBoxReward>& LastReward() const { return _lastReward; }
    // Null once disposed.
    engine::Observable<TreasureBoxReward>* OnRewardRolled() { return _subject.get(); }
    void Dispose() override;

private:
    void Publish(const TreasureBoxReward& reward);

    std::optional<TreasureBoxReward> _lastReward;
    std::unique_ptr<engine::Subject<TreasureBoxReward>> _subject =
        std::make_unique<engine::Subject<TreasureBoxReward>>();
};

// What the reward view shows, by totals; -1 for a line the box does not have.
struct TreasureBoxRewardViewData {
    int32_t BoxKind = -1;
    int32_t Money = -1;
    int32_t BuildingMoney = -1;
    int32_t MoneyWithAd = -1;
    int32_t Gem = -1;
    int32_t BuildingMoneyWithAd = -1;
    int32_t CollectionId = -1;

    static TreasureBoxRewardViewData ForStage(TreasureBoxKind boxKind, int32_t money, int32_t moneyWithAd,
                                              int32_t gem, int32_t collectionId);
    static TreasureBoxRewardViewData ForTown(int32_t buildingMoney, int32_t buildingMoneyWithAd);
    bool operator==(const TreasureBoxRewardViewData&) const = default;
};

// Adds the user data's roller to the registered user-data parts.
void RegisterTreasureBoxRewardRoller();

} // namespace game
