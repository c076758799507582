/*
 * Tests the enemy with its real skin, which needs master data loaded and the skin templates
 * registered before any enemy is built. Setup then runs over several frames until its task
 * completes. After that the face follows the model's state, and a body that fails to load stops
 * the setup.
 */
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/player/SlimeSkinTemplates.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StagePlaceMarker.h"
#include "tests/game/stage/EnemyTestSupport.h"

#include <gtest/gtest.h>

namespace {

using game::EnemyState;
using game::SlimeExpression;

class EnemySkinTest : public stage_test::EnemyFixture {
protected:
    // The order matters: the load is stepped to its end, for at most 5 frames, before the masters
    // are made available globally, so that no skin asks for data that is still loading.
    EnemySkinTest() {
        masters = std::make_shared<game::MasterManager>();
        engine::Task<> load = masters->LoadAsync({});
        for (int frame = 0; frame < 5 && !load.IsCompleted(); ++frame)
            Step();
        EXPECT_EQ(load.Status(), engine::TaskStatus::Succeeded);
        game::MasterManagerAccess::Set(masters);
        game::SlimeSkinTemplates::EnsureRegistered();
    }
    ~EnemySkinTest() override {
        // Runs first, while the masters are still set, so that whatever is torn down here can
        // still reach them.
        Shutdown();
        game::MasterManagerAccess::ResetForTests();
    }

    // The whole enemy, skin included, set up to its end.
    game::EnemyController& MakeDressedEnemy() {
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<game::StagePlaceMarker>();
        marker->Set("Enemy", 12, {});
        game::EnemyController* enemy = game::StageCharacters::MakeEnemy(*marker, 0);
        engine::Task<> setup = enemy->SetupAsync(&Enemies(), WorldEnemy(), {});
        // Gives up after 120 frames, so a setup that hangs fails the status check below instead of
        // blocking the run.
        App().RunUntil([&] { return setup.IsCompleted(); }, 120);
        EXPECT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
        return *enemy;
    }

    std::shared_ptr<game::MasterManager> masters;
};

TEST_F(EnemySkinTest, TheLookFollowsTheState) {
    game::EnemyController& enemy = MakeDressedEnemy();
    game::EnemySkinController& skin = *enemy.Skin();
    EXPECT_TRUE(enemy.IsSetUp());
    EXPECT_NE(skin.CurrentBody(), nullptr);
    ASSERT_NE(skin.MaterialCopy(0), nullptr);
    ASSERT_NE(skin.MaterialCopy(1), nullptr);
    // Each material slot has its own copy, so a change to one does not show on the other.
    EXPECT_NE(skin.MaterialCopy(0), skin.MaterialCopy(1));
    EXPECT_NE(skin.ExpressionFace(static_cast<int>(SlimeExpression::Normal)), nullptr);
    EXPECT_NE(skin.ExpressionFace(static_cast<int>(SlimeExpression::Sad)), nullptr);
    EXPECT_EQ(Model().GetState(), EnemyState::Normal);
    EXPECT_EQ(skin.CurrentExpression(), static_cast<int>(SlimeExpression::Normal));

    // Half of 5.0 is 2.5, above the level 5 body of 2.0.
    BodySize().Set(5.0f); // weak
    EXPECT_EQ(skin.CurrentExpression(), static_cast<int>(SlimeExpression::Sad));
    BodySize().Set(1.0f); // normal again
    EXPECT_EQ(skin.CurrentExpression(), static_cast<int>(SlimeExpression::Normal));
    // Goes to Dead straight from Normal, so the sad face must come from this change and is not
    // left over from the weak state.
    Model().SetState(EnemyState::Dead);
    EXPECT_EQ(skin.CurrentExpression(), static_cast<int>(SlimeExpression::Sad));
}

TEST_F(EnemySkinTest, AFailedBodyLoadLeavesTheEnemyDead) {
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<game::StagePlaceMarker>();
    marker->Set("Enemy", 12, {});
    game::EnemyController* enemy = game::StageCharacters::MakeEnemy(*marker, 0);
    game::WorldEnemyMasterRow row = WorldEnemy();
    // No body loads for this id, so the setup task ends as faulted. Normal is set only at the end
    // of a setup, so the model keeps the Dead state it started with.
    row.EnemyBodySkinId = 9999;
    engine::Task<> setup = enemy->SetupAsync(&Enemies(), row, {});
    App().RunUntil([&] { return setup.IsCompleted(); }, 120);
    EXPECT_EQ(setup.Status(), engine::TaskStatus::Faulted);
    EXPECT_TRUE(Model().IsDead());
    EXPECT_FALSE(enemy->IsSetUp());
}

} // namespace
