#include "game/stage/EnemyMovement.h"
#include "game/base/GameClock.h"
#include "game/stage/DirtyFloorArea.h"
#include "tests/game/stage/EnemyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The middle of a 4 x 4 area of 1.5-unit tiles whose centres run 0 .. 4.5.
constexpr float kMiddle = 2.25f;

class EnemyMovementTest : public stage_test::EnemyFixture {
protected:
    // Times (seconds since the start) at which the HP went down, and up.
    struct HpLog {
        std::vector<float> drops;
        std::vector<float> gains;
    };
    engine::Subscription Watch(HpLog& log, const float& clock) {
        auto last = std::make_shared<float>(Model().GetHp());
        return Model().ObserveHp().Subscribe([&log, &clock, last](const float& hp) {
            if (hp < *last) log.drops.push_back(clock);
            if (hp > *last) log.gains.push_back(clock);
            *last = hp;
        });
    }
};

TEST_F(EnemyMovementTest, WandersTowardDirtAndRetargetsEveryTwoSeconds) {
    MakeFloors(4, 4);
    game::EnemyController& enemy = MakeEnemy(kMiddle, kMiddle);
    game::EnemyMovement& movement = *enemy.Movement();
    // Set up but not started: the model was still dead when the movement subscribed.
    EXPECT_EQ(movement.State(), game::EnemyMoveState::Dead);
    enemy.OnStageStart();
    EXPECT_EQ(movement.State(), game::EnemyMoveState::Searching);
    int retargets = 0;
    float previous = movement.RetargetTimer();
    for (int frame = 0; frame < 250; ++frame) { // 5 s
        Step();
        if (movement.RetargetTimer() > previous) ++retargets;
        previous = movement.RetargetTimer();
        if (frame == 0) {
            EXPECT_EQ(retargets, 1) << "the first frame picks a target";
            const engine::Vector3 d = movement.MoveDirection();
            EXPECT_NEAR(d.x * d.x + d.z * d.z, 1.0f, 1e-4f);
            EXPECT_FLOAT_EQ(d.y, 0.0f);
        }
    }
    EXPECT_EQ(retargets, 3); // at 0, 2 and 4 s
    // It walked (speed 0.1) and stayed level.
    const engine::Vector3 p = enemy.GetTransform().Position();
    EXPECT_GT(std::hypot(p.x - kMiddle, p.z - kMiddle), 0.05f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(EnemyMovementTest, HealsItsHealAmountEveryHealIntervalUpToTheLevelsHp) {
    MakeFloors(4, 4);
    game::EnemyController& enemy = MakeEnemy(kMiddle, kMiddle);
    Model().AddHp(-7.0f); // 43 of 50
    float clock = 0.0f;
    HpLog log;
    engine::Subscription sub = Watch(log, clock);
    enemy.OnStageStart();
    for (int frame = 0; frame < 260; ++frame) {
        Step();
        clock += 0.02f;
    }
    EXPECT_TRUE(log.drops.empty());
    ASSERT_EQ(log.gains.size(), 4u); // 45, 47, 49, 50
    EXPECT_NEAR(log.gains[0], 1.0f, 0.05f);
    EXPECT_NEAR(log.gains[1] - log.gains[0], 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(Model().GetHp(), 50.0f);
    sub.Dispose();
}

TEST_F(EnemyMovementTest, CleanFloorTurnsItBackAtMostEveryCooldownCostingBoundDamage) {
    // Tile 5 (second row, second column) has clean points; the feeler sits over it.
    std::vector<std::vector<int>> clean(16);
    clean[5] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    game::DirtyFloorManager& floors = MakeFloors(4, 4, clean);
    game::EnemyController& enemy = MakeEnemy(1.5f, 1.5f);
    game::DirtyFloor* tile = floors.Areas()[0]->Floor(5);
    ASSERT_NE(tile, nullptr);
    auto* antenna = enemy.GetGameObject().GetComponentInChildren<game::EnemyAntenna>();
    ASSERT_NE(antenna, nullptr);
    auto* tileCollider = tile->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_NE(tileCollider, nullptr);
    Model().SetLevel(2); // a small body keeps the feeler well inside the area
    float clock = 0.0f;
    HpLog log;
    engine::Subscription sub = Watch(log, clock);
    enemy.OnStageStart();
    for (int frame = 0; frame < 50; ++frame) { // 1 s, the feeler on clean floor every frame
        antenna->OnTriggerStay(*tileCollider);
        Step();
        clock += 0.02f;
    }
    ASSERT_GE(log.drops.size(), 5u);
    EXPECT_LE(log.drops.size(), 7u); // 1 s / 0.15 s, and the first at once
    for (std::size_t i = 1; i < log.drops.size(); ++i)
        EXPECT_GE(log.drops[i] - log.drops[i - 1], 0.15f - 1e-4f) << i;
    // Each turn-back cost the bound damage (1) and restarted the heal timer: no heal in between.
    EXPECT_TRUE(log.gains.empty());
    EXPECT_FLOAT_EQ(Model().GetHp(), 20.0f - static_cast<float>(log.drops.size()));
    sub.Dispose();
}

TEST_F(EnemyMovementTest, OutsideItsAreaItTurnsBackEveryFrame) {
    MakeFloors(4, 4);
    game::EnemyController& enemy = MakeEnemy(-3.0f, kMiddle); // feeler well outside the centre box
    float clock = 0.0f;
    HpLog log;
    engine::Subscription sub = Watch(log, clock);
    enemy.OnStageStart();
    Step(10);
    EXPECT_EQ(log.drops.size(), 10u);
    EXPECT_FLOAT_EQ(Model().GetHp(), 40.0f);
    sub.Dispose();
}

TEST_F(EnemyMovementTest, AfterTheCleanSweepItStandsStillAndNeitherTurnsNorHeals) {
    MakeFloors(4, 4);
    game::EnemyController& enemy = MakeEnemy(-3.0f, kMiddle);
    Model().AddHp(-5.0f);
    enemy.OnStageStart();
    Step();
    enemy.OnCleanSweep();
    const float hp = Model().GetHp();
    const engine::Vector3 at = enemy.GetTransform().Position();
    Step(100);
    EXPECT_EQ(enemy.Movement()->State(), game::EnemyMoveState::Stop);
    EXPECT_FLOAT_EQ(Model().GetHp(), hp);
    EXPECT_EQ(enemy.GetTransform().Position(), at);
}

TEST_F(EnemyMovementTest, APausedGameFreezesWalkingAndHealing) {
    MakeFloors(4, 4);
    game::EnemyController& enemy = MakeEnemy(kMiddle, kMiddle);
    Model().AddHp(-5.0f);
    enemy.OnStageStart();
    Step();
    game::GameClock::SetPause(true);
    const engine::Vector3 at = enemy.GetTransform().Position();
    Step(100);
    EXPECT_EQ(enemy.GetTransform().Position(), at);
    EXPECT_FLOAT_EQ(Model().GetHp(), 45.0f);
    game::GameClock::SetPause(false);
}

} // namespace
