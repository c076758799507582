// The player slime of the real template walking slowly through a dirty object: its body sphere,
// larger than the cleaner's, touches first, yet the object cleans for the cleaner.

#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/GameClock.h"
#include "game/player/FloorCleaner.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyObject.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

class PlayerSlimeCleaningTest : public stage_test::MapItemFixture {
protected:
    ~PlayerSlimeCleaningTest() override {
        engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, {0, 0});
        game::GameClock::ResetPause();
    }
};

TEST_F(PlayerSlimeCleaningTest, ASlowlyWalkingSlimeCleansADirtyObject) {
    std::vector<Vector3> vertices;
    for (int i = 0; i <= 12; ++i)
        vertices.emplace_back(-1.5f + 0.25f * static_cast<float>(i), 0.5f, 0.0f);
    game::DirtyObject& dirty = MakeDirtyObject(vertices);
    dirty.ApplyInterruptionData();
    const int before = dirty.DirtyCount();

    engine::GameObject* slime = game::PlayerSlimeTemplate::Build(nullptr);
    slime->GetTransform().SetPosition({-3.5f, 0.0f, 0.0f});
    const std::vector<engine::SphereCollider*> spheres = slime->GetComponents<engine::SphereCollider>();
    ASSERT_EQ(spheres.size(), 3u);
    auto* cleaner = slime->GetComponent<game::FloorCleaner>();
    cleaner->SetSphereRadius(0.5f);
    // The body's sphere (the last one) reaches farther than the cleaner's.
    ASSERT_NE(spheres[2], cleaner->SphereCollider());
    spheres[2]->SetEnabled(true);
    spheres[2]->SetRadius(0.6f);
    Items().DirtTankData().SetCapacity(1000);
    game::WorldMasterRow row;
    row.DirtRate = 1;
    cleaner->Setup(Items(), row);
    auto* movement = slime->GetComponent<game::PlayerMovementController>();
    movement->Setup(&Items(), true, {});
    movement->OnStageStart();
    // Under 2 units a second, a fifth of that in the object: far under its movement threshold per
    // physics step.
    movement->SetSpeedRate(0.03f);
    engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, {1, 0});
    Step(64 * 10);
    EXPECT_GT(slime->GetTransform().Position().x, -1.0f);
    EXPECT_LT(dirty.DirtyCount(), before - 3);
}

} // namespace
