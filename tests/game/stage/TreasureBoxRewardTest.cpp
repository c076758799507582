// Rolling a treasure box: the stage box's money and gem counts are drawn from the row's ranges
// and doubled on a gold box, the ad money is three times the plain money, the collection item is
// drawn from the row's categories; the town box pays its money in pieces of 5. A box whose row
// is missing or malformed rolls nothing and publishes nothing.

#include "game/stage/TreasureBoxReward.h"
#include "engine/math/Random.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using game::RewardAmount;
using game::TreasureBoxKind;
using game::TreasureBoxReward;
using game::TreasureBoxRewardRoller;

// Subscribes before any roll, so published holds one entry for each reward the roller announces,
// while LastReward() is read from the roller itself.
class TreasureBoxRewardTest : public testing_support::EngineFixture {
protected:
    TreasureBoxRewardTest() {
        rolled = roller.OnRewardRolled()->Subscribe(
            [this](const TreasureBoxReward& r) { published.push_back(r); });
    }
    // Money and gem strings read "unit,min,max": "10,3,5" means 3 to 5 pieces worth 10 each. The
    // row is for world 1, stage 2, the pair that Roll asks for.
    static std::vector<game::WorldMasterRow> Rows(std::string money, std::string gem,
                                                  std::string categories = "1") {
        game::WorldMasterRow row;
        row.WorldId = 1;
        row.StageNo = 2;
        row.TreasureBoxMoney = std::move(money);
        row.TreasureBoxGem = std::move(gem);
        row.CollectionCategoryIds = std::move(categories);
        return {row};
    }
    void Roll(const std::vector<game::WorldMasterRow>& rows, TreasureBoxKind kind, int32_t collection = 7) {
        // The item lookup ignores the categories it is handed and returns a fixed id, so a test
        // decides the collection result without any item table.
        roller.RollStageReward(rows, 1, 2, kind, [collection](std::string_view) { return collection; });
    }

    TreasureBoxRewardRoller roller;
    std::vector<TreasureBoxReward> published;
    // Declared last, so it is destroyed first and the callback can't reach a published list that
    // is already gone.
    engine::Subscription rolled;
};

// The count is drawn first and doubled afterwards: 3, 4 or 5 becomes 6, 8 or 10. Drawing from a
// doubled range of 6 to 10 would also give 7 and 9, which the set comparison would catch.
TEST_F(TreasureBoxRewardTest, ASeededGoldBoxWith10_3_5GivesMoneyIn6_8_10AndThreeTimesThatWithTheAd) {
    std::set<int32_t> counts;
    // Fixed seeds keep the outcome the same on each run, and 60 of them are plenty to meet all
    // three counts.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        Roll(Rows("10,3,5", "1,2,2"), TreasureBoxKind::Gold);
        ASSERT_TRUE(roller.LastReward().has_value());
        const TreasureBoxReward& r = *roller.LastReward();
        EXPECT_EQ(r.Money.Unit, 10);
        EXPECT_EQ(r.MoneyWithAd.Unit, 10);
        EXPECT_EQ(r.MoneyWithAd.Count, r.Money.Count * 3);
        // The gem range 2 to 2 leaves nothing to chance, so the doubled count is 4 for each seed.
        EXPECT_EQ(r.Gem, (RewardAmount{1, 4}));
        EXPECT_EQ(r.BoxKind, TreasureBoxKind::Gold);
        EXPECT_EQ(r.BuildingMoney, RewardAmount::None());
        counts.insert(r.Money.Count);
    }
    EXPECT_EQ(counts, (std::set<int32_t>{6, 8, 10}));
    EXPECT_EQ(published.size(), 60u);

    // The same seed rolls the same box.
    engine::Random::InitState(5);
    Roll(Rows("10,3,5", "1,2,2"), TreasureBoxKind::Gold);
    const int32_t first = roller.LastReward()->Money.Count;
    engine::Random::InitState(5);
    Roll(Rows("10,3,5", "1,2,2"), TreasureBoxKind::Gold);
    EXPECT_EQ(roller.LastReward()->Money.Count, first);
}

// The same range without doubling; seeing both 3 and 5 shows that the two bounds are part of the
// draw.
TEST_F(TreasureBoxRewardTest, ASilverBoxDrawsFromTheRangeAsItStands) {
    std::set<int32_t> counts;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        Roll(Rows("10,3,5", "1,2,2"), TreasureBoxKind::Sliver);
        counts.insert(roller.LastReward()->Money.Count);
        EXPECT_EQ(roller.LastReward()->Gem, (RewardAmount{1, 2}));
        EXPECT_EQ(roller.LastReward()->CollectionId, 7);
    }
    EXPECT_EQ(counts, (std::set<int32_t>{3, 4, 5}));
}

// A stage without a row is an ordinary case and stays silent, while a row that can't be parsed
// logs an error. In both cases LastReward() stays empty, which works as a check across the loop
// because no case sets it.
TEST_F(TreasureBoxRewardTest, AMissingOrMalformedRowRollsNothingAndPublishesNothing) {
    struct Case {
        const char* name;
        std::vector<game::WorldMasterRow> rows;
        bool logs;
    };
    std::vector<game::WorldMasterRow> otherStage = Rows("10,3,5", "1,2,2");
    // Roll still asks for stage 2, so this otherwise valid row isn't found.
    otherStage[0].StageNo = 3;
    const std::vector<Case> cases{
        {"no row for the stage", otherStage, false},
        {"two numbers", Rows("10,3", "1,2,2"), true},
        {"not a number", Rows("10,x,5", "1,2,2"), true},
        {"min above max", Rows("10,5,3", "1,2,2"), true},
        {"gem min above max", Rows("10,3,5", "1,3,2"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error logged by one case would count for the next one too.
        log.Clear();
        Roll(c.rows, TreasureBoxKind::Sliver);
        EXPECT_FALSE(roller.LastReward().has_value());
        EXPECT_TRUE(published.empty());
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, c.logs);
    }
}

TEST_F(TreasureBoxRewardTest, CategoriesWithoutItemsGiveCollectionId0) {
    Roll(Rows("10,3,5", "1,2,2"), TreasureBoxKind::Sliver, 0);
    EXPECT_EQ(roller.LastReward()->CollectionId, 0);
}

// Pieces are whole, so the rest is dropped: 1003 / 5 gives 200. The ad amount is tripled before
// the division: 3009 / 5 gives 601, where 200 x 3 would give 600. That is also why 4 pays nothing
// plain but 12 / 5 = 2 pieces with the ad.
TEST_F(TreasureBoxRewardTest, TheTownBoxPaysItsMoneyInPiecesOf5) {
    struct Case {
        int32_t money;
        RewardAmount plain;
        RewardAmount ad;
    };
    for (const Case& c :
         std::vector<Case>{{1003, {5, 200}, {5, 601}}, {4, {5, 0}, {5, 2}}, {0, {5, 0}, {5, 0}}}) {
        SCOPED_TRACE(c.money);
        roller.RollTownReward(c.money);
        const TreasureBoxReward& r = *roller.LastReward();
        EXPECT_EQ(r.BuildingMoney, c.plain);
        EXPECT_EQ(r.BuildingMoneyWithAd, c.ad);
        // A town roll fills only the building fields; the stage fields hold their "nothing"
        // values, which differ by type: Invalid, -1 and None().
        EXPECT_EQ(r.BoxKind, TreasureBoxKind::Invalid);
        EXPECT_EQ(r.CollectionId, -1);
        EXPECT_EQ(r.Money, RewardAmount::None());
    }
    // Still the reward of the last case, {5, 0}: a count of 0 is empty even though the unit is
    // set.
    EXPECT_EQ(roller.LastReward()->BuildingMoney.IsEmpty(), true);
    roller.RollTownReward(1003);
    EXPECT_EQ(roller.LastReward()->BuildingMoney.Total(), 1000);
    EXPECT_EQ(roller.LastReward()->BuildingMoneyWithAd.Total(), 3005);
}

// The first value tells a stage box (1) from a town box (2), and -1 stands for an amount that the
// kind of box doesn't have. The fields are compared by position, so a reordered struct breaks
// these literals.
TEST_F(TreasureBoxRewardTest, TheViewDataOfAStageAndATownBox) {
    EXPECT_EQ(game::TreasureBoxRewardViewData::ForStage(TreasureBoxKind::Gold, 50, 150, 4, 7),
              (game::TreasureBoxRewardViewData{1, 50, -1, 150, 4, -1, 7}));
    EXPECT_EQ(game::TreasureBoxRewardViewData::ForTown(1000, 3005),
              (game::TreasureBoxRewardViewData{2, -1, 1000, -1, -1, 3005, -1}));
}

// After Dispose a roll still works and sets LastReward(), but there is no stream left to publish
// on, so OnRewardRolled() is null and must not be subscribed to.
TEST_F(TreasureBoxRewardTest, DisposeEndsThePublications) {
    roller.Dispose();
    EXPECT_EQ(roller.OnRewardRolled(), nullptr);
    roller.RollTownReward(10);
    EXPECT_TRUE(roller.LastReward().has_value());
    EXPECT_TRUE(published.empty());
}

} // namespace
