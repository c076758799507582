/*
 * Checks where a guide arrow points, given a set of condition flags and the player's position.
 * Signals about dirt, a full tank and an affordable level-up switch target kinds on or off; a
 * position update then publishes the place for the wanted kind. Hiding does not wait for a move.
 * The fixture records the published events in vectors, from which the tests read their order.
 */
#include "game/save/PlayerAreaState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using game::PlayerAreaState;
using game::SearchTargetEvent;
using game::SearchTargetKind;

class PlayerAreaStateTest : public ::testing::Test {
protected:
    engine::CompositeDisposable subs;
    void SetUp() override {
        state.TargetChanged()
            .Subscribe([this](const SearchTargetEvent& e) { targets.push_back(e); })
            .AddTo(subs);
        state.CollectChanged().Subscribe([this](bool on) { collect.push_back(on); }).AddTo(subs);
        // Trade areas lie on the x axis and powerup areas on the z axis, so a published position
        // shows which list it came from. Both lists start with the point farther from the origin,
        // so taking the first entry instead of the nearest would fail.
        state.SetTradeAreaPoints({{10.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}});
        state.SetPowerupAreaPoints({{0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 5.0f}});
        state.SetNearestDirtPosition({1.0f, 0.0f, 1.0f});
    }

    // The cleaner over dirt and ready to collect: the dirt target.
    void StandOnDirt() {
        state.OnDirtChanged(true);
        state.SetEnableCollect(true);
    }

    // Counts the hide events recorded since targets was last cleared.
    int InvisibleCount() const {
        int n = 0;
        for (const auto& e : targets)
            n += e.Visible ? 0 : 1;
        return n;
    }

    PlayerAreaState state;
    std::vector<SearchTargetEvent> targets;
    std::vector<bool> collect;
};

TEST_F(PlayerAreaStateTest, ConstructionLeavesNoTargetAndTheGuideOffDirtOutsideEveryArea) {
    PlayerAreaState fresh;
    EXPECT_EQ(fresh.TargetKinds(), 0);
    EXPECT_EQ(fresh.CollectConditions(), 0);
    // A fresh state counts as off dirt and outside the areas, so two conditions of the powerup
    // guide are already met and SetEnableUpdate(true) is enough to complete it.
    EXPECT_EQ(fresh.PowerupGuideConditions(), 3) << "OnDirt and OnUpdateArea";
    EXPECT_EQ(fresh.OnFloorCounter(), 0);
    EXPECT_TRUE(fresh.PowerupAreaPoints().empty());
}

TEST_F(PlayerAreaStateTest, AFullTankOnDirtPointsAtTheNearestTradeArea) {
    StandOnDirt();
    state.UpdatePlayerPosition(Vector3::Zero());
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back().Position, (Vector3{1.0f, 0.0f, 1.0f})) << "the dirt target first";

    // The dirt conditions still hold, so this also shows that the full tank takes precedence. From
    // the origin, -3 is nearer than 10.
    state.SetCleanAreaTarget(true);
    state.UpdatePlayerPosition(Vector3::Zero());
    EXPECT_TRUE(targets.back().Visible);
    EXPECT_EQ(targets.back().Position, (Vector3{-3.0f, 0.0f, 0.0f}));
}

TEST_F(PlayerAreaStateTest, TheCollectCueNeedsBothConditions) {
    state.OnDirtChanged(true);
    state.SetEnableCollect(true);
    state.SetEnableCollect(false);
    EXPECT_EQ(collect, (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerAreaStateTest, AnAffordableLevelUpOffTheFloorPointsAtTheNearestPowerupArea) {
    state.SetEnableUpdate(true);
    EXPECT_TRUE(targets.empty()) << "setting a kind shows nothing until the next move";
    state.UpdatePlayerPosition({0.0f, 0.0f, 1.0f});
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets[0].Visible);
    EXPECT_EQ(targets[0].Position, (Vector3{0.0f, 0.0f, 5.0f}));

    // Entering hides it at once; leaving brings it back at the next move.
    state.SetInPowerupArea(true);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_FALSE(targets[1].Visible);
    EXPECT_EQ(targets[1].Position, Vector3::Zero());
    // One false has to undo both trues: this is a flag and not a counter like the one for the
    // floor.
    state.SetInPowerupArea(true); // stay notifications
    state.SetInPowerupArea(false);
    // The calls above may publish events of their own, so just the one added by the move is
    // counted.
    const std::size_t beforeMove = targets.size();
    // At z = 19 the areas are 1 and 14 away, so the other one is now the nearest.
    state.UpdatePlayerPosition({0.0f, 0.0f, 19.0f});
    ASSERT_EQ(targets.size(), beforeMove + 1);
    EXPECT_EQ(targets.back().Position, (Vector3{0.0f, 0.0f, 20.0f}));
}

TEST_F(PlayerAreaStateTest, StandingOnDirtTakesThePowerupTargetAway) {
    state.SetEnableUpdate(true);
    EXPECT_EQ(state.TargetKinds(), static_cast<int32_t>(SearchTargetKind::PowerupArea));
    state.OnDirtChanged(true);
    EXPECT_EQ(state.TargetKinds(), 0);
    // Leaving the dirt is enough to bring the kind back, since the enabled update is remembered
    // meanwhile.
    state.OnDirtChanged(false);
    EXPECT_EQ(state.TargetKinds(), static_cast<int32_t>(SearchTargetKind::PowerupArea));
}

TEST_F(PlayerAreaStateTest, TheOnFloorCounterNeverGoesBelowZero) {
    state.OnDirtChanged(false);
    state.OnDirtChanged(false);
    // At -2 the next true would give -1, and the player would not count as being on the floor.
    EXPECT_EQ(state.OnFloorCounter(), 0);
    state.OnDirtChanged(true);
    EXPECT_EQ(state.OnFloorCounter(), 1) << "one true after two falses is on the floor";
    state.OnDirtChanged(true);
    state.OnDirtChanged(false);
    EXPECT_EQ(state.OnFloorCounter(), 1);
}

TEST_F(PlayerAreaStateTest, ClearingTheLastKindHidesTheArrowAndSoDoesClearingAnUnsetOne) {
    state.SetCleanAreaTarget(true);
    targets.clear();
    state.SetCleanAreaTarget(false);
    // Clearing a kind that is already off publishes another hide event, so subscribers have to
    // accept repeated ones.
    EXPECT_EQ(InvisibleCount(), 1);
    state.SetCleanAreaTarget(false);
    EXPECT_EQ(InvisibleCount(), 2);
    state.UpdatePlayerPosition({3.0f, 0.0f, 3.0f});
    EXPECT_EQ(targets.size(), 2u) << "no kind wanted: a move publishes nothing";
}

TEST_F(PlayerAreaStateTest, AFullTankOnAStageWithoutTradeAreasPointsAtTheOrigin) {
    // An empty list does not hide the arrow: the search for the nearest point answers the origin
    // and the event stays visible.
    state.SetTradeAreaPoints({});
    state.SetCleanAreaTarget(true);
    state.UpdatePlayerPosition({4.0f, 0.0f, 4.0f});
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets[0].Visible);
    EXPECT_EQ(targets[0].Position, Vector3::Zero());
}

TEST_F(PlayerAreaStateTest, AChangedOnFloorSignalRepublishesAtTheStoredPosition) {
    state.SetCleanAreaTarget(true);
    state.UpdatePlayerPosition({9.0f, 0.0f, 0.0f});
    // From here no move follows, so the event has to use the kept position. From x = 9 the nearest
    // area is 10; from the origin it would be -3.
    targets.clear();
    state.OnDirtChanged(true);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back().Position, (Vector3{10.0f, 0.0f, 0.0f}));
}

TEST(PlayerAreaStateNearestPointTest, TheFirstOfEqualDistancesWinsAndNoPointsGiveTheOrigin) {
    const Vector3 at{0.0f, 1.0f, 0.0f};
    EXPECT_EQ(PlayerAreaState::FindNearestPoint(at, {}), Vector3::Zero());
    // Both points are 2 away, and the later one must not replace the first on a tie.
    EXPECT_EQ(PlayerAreaState::FindNearestPoint(at, {{2.0f, 1.0f, 0.0f}, {0.0f, 1.0f, -2.0f}}),
              (Vector3{2.0f, 1.0f, 0.0f}));
    // The first point is 4 away in height alone and loses to 3. Without the height it would be at
    // distance 0 and win.
    EXPECT_EQ(PlayerAreaState::FindNearestPoint(at, {{0.0f, 5.0f, 0.0f}, {3.0f, 1.0f, 0.0f}}),
              (Vector3{3.0f, 1.0f, 0.0f}))
        << "three-dimensional distance, height included";
}

} // namespace
