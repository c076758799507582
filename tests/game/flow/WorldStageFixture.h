#pragma once
// The shipped game booted into the world scene (without the logo scene) and stepped until its
// stage, built by the stage builder from the shipped layout, is in play; helpers to steer the
// slime with the stick, to tap a button where it is drawn and to reach the scene's parts.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/CloudPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/base/GameClock.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameRegistration.h"
#include "game/flow/GameScenes.h"
#include "game/player/PlayerController.h"
#include "game/save/UserData.h"
#include "game/services/GameServiceManagers.h"
#include "game/stage/EnemyController.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace flow_test {

class WorldStageFixture : public boot_testing::BootFixture {
protected:
    WorldStageFixture() {
        game::RegisterGameServiceManagers();
        game::RegisterGameFlow();
    }
    ~WorldStageFixture() override {
        Stick(engine::Vector2());
        game::GameClock::ResetPause();
    }

    // The remote values the game reads at boot.
    static engine::platform::LocalRemoteConfig& Server() { return Cloud().LocalConfig(); }

    void BootToPlay() {
        auto copy = std::make_shared<framework::ProjectSettings>(*framework::ProjectSettings::Instance());
        copy->splashScene = "";
        Use(copy);
        Boot();
        ASSERT_GT(StepUntil([this] {
                      controller = engine::Object::FindFirstObjectByType<game::WorldSceneController>();
                      return controller != nullptr && controller->Manager() != nullptr &&
                             controller->Manager()->IsStartupComplete();
                  }),
                  0);
        manager = controller->Manager();
        data = manager->GetUserData();
        ASSERT_NE(data, nullptr);
        slime = engine::Object::FindFirstObjectByType<game::PlayerController>();
        ASSERT_NE(slime, nullptr);
    }
    // A person's hand on the stick, held still: nothing else steers the slime from now on.
    void HoldStill() {
        Step(2);
        Stick(engine::Vector2());
        Step();
    }
    // The enemy's knock-back would throw the slime about.
    void RemoveEnemies() {
        for (game::EnemyController* enemy : engine::Object::FindObjectsByType<game::EnemyController>())
            engine::Object::Destroy(&enemy->GetGameObject());
        Step();
    }
    static void Stick(engine::Vector2 value) {
        engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, value);
    }
    // The stick toward a point on the ground, as the slime reads it along the camera's axes.
    static engine::Vector2 StickToward(engine::Vector3 from, engine::Vector3 to) {
        engine::Vector3 direction = to - from;
        direction.y = 0;
        if (direction.Magnitude() < 1e-4f) return {};
        direction = direction.Normalized();
        engine::Vector3 forward = engine::Vector3::Forward();
        if (const engine::Camera* camera = engine::Camera::Main()) {
            engine::Vector3 f = camera->GetTransform().Forward();
            f.y = 0;
            if (f.Magnitude() > 1e-5f) forward = f.Normalized();
        }
        const engine::Vector3 right(forward.z, 0, -forward.x);
        return {engine::Vector3::Dot(direction, right), engine::Vector3::Dot(direction, forward)};
    }
    // Walks the slime toward target until done() holds; the frames taken, -1 when it never did.
    int WalkUntil(engine::Vector3 target, const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 1; i <= maxFrames; ++i) {
            Stick(StickToward(SlimePosition(), target));
            Step();
            if (done()) {
                Stick(engine::Vector2());
                return i;
            }
        }
        Stick(engine::Vector2());
        return -1;
    }
    engine::Vector3 SlimePosition() const { return slime->GetTransform().Position(); }
    // A finger down and up on the button's centre, then a frame.
    void Tap(const engine::Button& button) {
        const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        const engine::Vector2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Down, at});
        engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Up, at});
        Step();
    }
    int StepUntil(const std::function<bool()>& condition, int maxFrames = 900) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (condition()) return i;
        }
        return -1;
    }

    game::WorldSceneController* controller = nullptr;
    game::GameManager* manager = nullptr;
    game::UserData* data = nullptr;
    game::PlayerController* slime = nullptr;
};

} // namespace flow_test
