/*
 * Boots the real game into play and drives it frame by frame for the tests that derive from it.
 * BootToPlay has to run first: it fills the controller, manager and data pointers, and
 * CleanWholeFloor and Phase use data without a null check. Waiting goes through StepUntil, while
 * input and pauses go through static engine and game state, which is why the destructor puts both
 * back to rest for the next test.
 */
#include "tests/game/flow/PlayFixture.h"

#include "engine/core/InputSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/base/GameClock.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameRegistration.h"
#include "game/flow/GameScenes.h"
#include "game/player/PlayerController.h"
#include "game/save/UserData.h"
#include "game/services/GameServiceManagers.h"
#include "game/stage/DirtyFloor.h"

#include <gtest/gtest.h>

namespace play_testing {

namespace {
// Wider than a tile's diagonal: one call clears the whole tile.
constexpr float kWholeTileRadius = 2.0f;
constexpr const char* kWorldShown = "world scene shown";
} // namespace

PlayFixture::PlayFixture() {
    game::RegisterGameServiceManagers();
    game::RegisterGameFlow();
}

PlayFixture::~PlayFixture() {
    HandsOff();
    game::GameClock::ResetPause();
}

void PlayFixture::BootToPlay() {
    auto settings = framework::ProjectSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Edits a copy, so the settings object that Instance hands out keeps its splash scene.
    auto copy = std::make_shared<framework::ProjectSettings>(*settings);
    copy->splashScene = "";
    Use(copy);
    Boot();
    // Looks the controller up again each frame and tests for null before going deeper, since
    // neither it nor its manager need exist in the first frames.
    ASSERT_GT(StepUntil([this] {
                  controller = engine::Object::FindFirstObjectByType<game::WorldSceneController>();
                  return controller != nullptr && controller->Manager() != nullptr &&
                         controller->Manager()->IsStartupComplete();
              }),
              0);
    manager = controller->Manager();
    data = manager->GetUserData();
    ASSERT_NE(data, nullptr);
    // The scene's last step of its set-up (whatever steers the slime by itself is in place).
    ASSERT_GT(StepUntil([this] { return CountLogStartingWith(kWorldShown) > 0; }, 60), 0);
    Step();
}

void PlayFixture::HandsOff() {
    // A stick moved by someone else makes the stand-in pilot give up steering.
    engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, engine::Vector2());
    engine::InputSystem::SetControlValue(engine::InputSystem::KeyboardMovePath, engine::Vector2());
}

void PlayFixture::HoldKeys(engine::Vector2 direction) {
    engine::InputSystem::SetControlValue(engine::InputSystem::KeyboardMovePath, direction);
}

int PlayFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    // Steps before it checks, so a condition that already holds gives 1, never 0; callers can test
    // for success with a result above 0.
    for (int i = 1; i <= maxFrames; ++i) {
        Step();
        if (condition()) return i;
    }
    return -1;
}

void PlayFixture::CleanWholeFloor() {
    for (game::DirtyFloor* tile : engine::Object::FindObjectsByType<game::DirtyFloor>()) {
        const engine::Vector3 p = tile->GetTransform().Position();
        int count = 0;
        // Counts points into the progress only when the tile reports a change through its return
        // value.
        if (tile->CleanAround(kWholeTileRadius, p.x, p.z, count))
            data->FloorCleanProgress().AddCleaned(static_cast<float>(count), true);
    }
}

game::GamePhase PlayFixture::Phase() const {
    return data->StageProgressData().GetPhase();
}

game::PlayerController& PlayFixture::Player() const {
    return *engine::Object::FindFirstObjectByType<game::PlayerController>();
}

} // namespace play_testing
