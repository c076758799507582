/*
 * Tests the enemy's model: its level, HP, state and position, the stage record it writes and the
 * observables it publishes. HP loss can lower the level, a level change refills the HP and reaches
 * the record, and the state reaches the record only at death. Most tests act on the fixture's
 * model; those about construction and loading build their own. The level table has five rows, and
 * a level's HP is ten times its number.
 */
#include "game/stage/EnemyModel.h"
#include "engine/core/Debug.h"
#include "tests/game/stage/EnemyTestSupport.h"

#include <gtest/gtest.h>

namespace {

using game::EnemyState;

// Adds a short way to read the level held in the stage record, which the tests compare with the
// level in the model.
class EnemyModelTest : public stage_test::EnemyFixture {
protected:
    int32_t RecordLevel() { return Store().GetStageData().EnemyLevel(); }
};

TEST_F(EnemyModelTest, ConstructedModelWaitsDeadWithTenHp) {
    game::EnemyModel model;
    EXPECT_EQ(model.GetLevel(), 0);
    EXPECT_FLOAT_EQ(model.GetHp(), 10.0f);
    // With level 0 of 0 the ratio is a fixed 1 and not the result of a division.
    EXPECT_FLOAT_EQ(model.GetLevelRatio(), 1.0f);
    EXPECT_EQ(model.GetState(), EnemyState::Dead);
    EXPECT_EQ(model.MaxLevel(), 0);
}

// The event does not replay a value on subscribing, so the list holds just the 5 from the load.
// The state stays Dead because it is the controller's setup that ends in Normal.
TEST_F(EnemyModelTest, LoadPutsTheEnemyAtTheTopLevelAndFiresOnce) {
    game::EnemyModel model;
    std::vector<int32_t> fired;
    auto sub = model.LevelChanged().Subscribe([&](const int32_t& level) { fired.push_back(level); });
    model.Load();
    EXPECT_EQ(model.GetLevel(), 5);
    EXPECT_FLOAT_EQ(model.GetLevelRatio(), 1.0f);
    EXPECT_FLOAT_EQ(model.GetHp(), 50.0f);
    EXPECT_EQ(fired, std::vector<int32_t>{5});
    EXPECT_EQ(model.GetState(), EnemyState::Dead); // load leaves the state alone
    sub.Dispose();
}

TEST_F(EnemyModelTest, LoadWithoutLevelRowsKeepsTheConstructedValues) {
    // Replaces the settings with the same general values but no level rows, which gives the load
    // nothing to take a level from.
    game::EnemySettings::SetForTests(Settings(), std::nullopt);
    game::EnemyModel model;
    model.Load();
    EXPECT_EQ(model.GetLevel(), 0);
    EXPECT_FLOAT_EQ(model.GetHp(), 10.0f);
}

TEST_F(EnemyModelTest, HpRunningOutAtLevelThreeDropsToLevelTwoWithFullHp) {
    Model().SetLevel(3);
    std::vector<std::pair<int32_t, float>> seen; // level and the hp already in place
    auto sub = Model().LevelChanged().Subscribe(
        [&](const int32_t& level) { seen.emplace_back(level, Model().CurrentParams().Hp); });
    Model().AddHp(-30.0f);
    EXPECT_EQ(Model().GetLevel(), 2);
    EXPECT_FLOAT_EQ(Model().GetHp(), 20.0f);
    EXPECT_FLOAT_EQ(Model().GetLevelRatio(), 2.0f / 5.0f);
    EXPECT_EQ(RecordLevel(), 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 2);
    EXPECT_FLOAT_EQ(seen[0].second, 20.0f);
    sub.Dispose();
}

// One row of the HP table. When fires is true the level event is expected once and the record must
// hold the new level; when false, neither may change.
struct HpCase {
    int32_t level;
    float delta;
    int32_t level_after;
    float hp_after;
    bool fires;
};

// At level 3 with 30 HP, losing 500 ends at level 2 with its full 20 HP, as the remaining 470 is
// not carried over. At level 5, 50 - 49.5 leaves 0.5, which is still above 0 and keeps the level.
TEST_F(EnemyModelTest, AddHpTable) {
    const HpCase cases[] = {
        {3, -5.0f, 3, 25.0f, false},  // stays above 0: only the HP
        {3, -30.0f, 2, 20.0f, true},  // exactly 0 drops a level
        {3, -500.0f, 2, 20.0f, true}, // one level at most; the rest is lost
        {1, -500.0f, 1, 0.0f, false}, // level 1 never dies from HP
        {4, 100.0f, 4, 40.0f, false}, // never above the level's HP, never up a level
        {5, -49.5f, 5, 0.5f, false},
    };
    for (const HpCase& c : cases) {
        Model().SetLevel(c.level);
        // 77 is no real level, so finding it afterwards proves that AddHp left the record alone.
        // It is set after SetLevel so that nothing done there can hide the result.
        Store().GetStageData().SetEnemyLevel(77);
        int fired = 0;
        auto sub = Model().LevelChanged().Subscribe([&](const int32_t&) { ++fired; });
        Model().AddHp(c.delta);
        EXPECT_EQ(Model().GetLevel(), c.level_after) << c.level << " " << c.delta;
        EXPECT_FLOAT_EQ(Model().GetHp(), c.hp_after) << c.level << " " << c.delta;
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.level << " " << c.delta;
        EXPECT_EQ(RecordLevel(), c.fires ? c.level_after : 77) << c.level << " " << c.delta;
        sub.Dispose();
    }
}

// A level outside 1 to 5 logs one error and goes to the nearest end, with that level's full HP: 8
// becomes 5 with 50 HP, and 0 becomes 1 with 10.
TEST_F(EnemyModelTest, SetLevelOutsideTheTableLogsAndClamps) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-4, 1}, {8, 5}};
    for (auto [asked, given] : cases) {
        engine::Debug::ResetCounts();
        Model().SetLevel(asked);
        EXPECT_EQ(Model().GetLevel(), given) << asked;
        EXPECT_FLOAT_EQ(Model().GetHp(), 10.0f * static_cast<float>(given)) << asked;
        EXPECT_EQ(engine::Debug::ErrorCount(), 1) << asked;
    }
    engine::Debug::ResetCounts();
    Model().SetLevel(4);
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
    // 4 of 5 levels gives 0.8.
    EXPECT_FLOAT_EQ(Model().GetLevelRatio(), 0.8f);
    EXPECT_FLOAT_EQ(Model().GetBoundPower(), 4.0f);
    EXPECT_FLOAT_EQ(Model().GetBodySizeRate(), 0.8f);
}

// Subscribing delivers the current state at once, hence the leading Dead. The second Weak is no
// change and is not published, so three values arrive.
TEST_F(EnemyModelTest, StateWritesTheRecordOnlyAtDeathAndPublishesRealChanges) {
    Store().GetStageData().SetEnemyLevel(4);
    std::vector<EnemyState> seen;
    auto sub = Model().ObserveState().Subscribe([&](const EnemyState& s) { seen.push_back(s); });
    Model().SetState(EnemyState::Weak);
    Model().SetState(EnemyState::Weak);
    EXPECT_EQ(Store().GetStageData().EnemyLevel(), 4);
    EXPECT_TRUE(Model().IsWeak());
    Model().SetState(EnemyState::Dead);
    EXPECT_EQ(Store().GetStageData().EnemyLevel(), -1);
    EXPECT_TRUE(Model().IsDead());
    EXPECT_EQ(seen, (std::vector<EnemyState>{EnemyState::Dead, EnemyState::Weak, EnemyState::Dead}));
    sub.Dispose();
}

TEST_F(EnemyModelTest, PositionRecordsTheBodyAndPublishesTheHead) {
    engine::Vector3 published;
    auto sub = Model().ObservePosition().Subscribe([&](const engine::Vector3& p) { published = p; });
    // Body and head differ in every coordinate, so a mix-up would show. The record takes the body
    // with its height set to 0; subscribers get the head untouched.
    Model().SetPosition({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f});
    EXPECT_EQ(Store().GetStageData().EnemyPosition(), (engine::Vector3{1.0f, 0.0f, 3.0f}));
    EXPECT_EQ(published, (engine::Vector3{4.0f, 5.0f, 6.0f}));
    // The stage interface reads the same values through its own interface.
    auto* state = dynamic_cast<game::IEnemyModelState*>(Enemies().EnemyModel());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Position().Value(), (engine::Vector3{4.0f, 5.0f, 6.0f}));
    sub.Dispose();
}

// Unlike SetLevel, this lookup does not clamp: level 6 gives the default 1 HP, not the 50 of level
// 5.
TEST_F(EnemyModelTest, LevelParamsOutsideTheTableAreTheDefaults) {
    for (int32_t level : {0, 6, -1}) {
        const game::EnemyLevelParams p = Model().GetLevelParams(level);
        EXPECT_FLOAT_EQ(p.Hp, 1.0f) << level;
        EXPECT_FLOAT_EQ(p.BodySizePercent, 100.0f) << level;
        EXPECT_FLOAT_EQ(p.BoundPower, 1.0f) << level;
    }
    EXPECT_FLOAT_EQ(Model().GetLevelParams(2).Hp, 20.0f);
}

TEST_F(EnemyModelTest, DisposeEndsTheObservables) {
    bool completed = false;
    auto sub = Model().ObserveLevel().Subscribe([](const int32_t&) {}, [&] { completed = true; });
    Model().Dispose();
    EXPECT_TRUE(completed);
    EXPECT_THROW(Model().ObserveState(), engine::NullReferenceError);
    Model().AddHp(-1.0f); // still safe to call
}

} // namespace
