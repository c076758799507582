/*
 * Update moves through three states: waiting for the play scene to be uncovered, loading the test
 * scene, and playing the script into it. _opening marks that the load was started, _openedFrame
 * that it has finished, and _next is the first event not yet injected.
 */
#include "app/EngineTestOpener.h"

#include "app/EngineTestScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/FadeController.h"
#include "game/base/GameConstants.h"

#include <string>

namespace app {

bool PlaySceneUncovered() {
    const bool playScene =
        engine::SceneManager::GetSceneByName(game::GameConstants::GetSceneName(game::PlayMode::World)) !=
            nullptr ||
        engine::SceneManager::GetSceneByName(game::GameConstants::GetSceneName(game::PlayMode::STown)) !=
            nullptr;
    // Early in the boot the manager or its fade controller may be missing, which counts as
    // covered. An alpha of 0 alone is not enough, since a fade that is running may still be at its
    // first step.
    const game::ApplicationManager* app = game::ApplicationManager::instance();
    const game::FadeController* fade = app != nullptr ? app->GetFadeController() : nullptr;
    return playScene && fade != nullptr && fade->Alpha() == 0 && !fade->IsRunning();
}

void EngineTestOpener::Update() {
    if (!_opening) {
        if (!PlaySceneUncovered()) return;
        // Set before the task starts: the load can span frames, and a later Update would start a
        // second one.
        _opening = true;
        RunTask(OpenAsync());
        return;
    }
    if (!IsOpen()) return;
    const int64_t sinceOpen = engine::Time::FrameCount() - _openedFrame;
    // A loop, because several events can be due at once. It stops at the first event that is not
    // due, so the script has to be in frame order.
    while (_next < _script.size() && _script[_next].Frame <= sinceOpen)
        engine::Input::Inject(_script[_next++].Event);
}

engine::Task<> EngineTestOpener::OpenAsync() {
    auto op = engine::Assets::LoadSceneAsync(SceneName);
    auto scene = co_await op;
    // Set only after the load, as IsOpen and the script's frame count both rest on it.
    _openedFrame = engine::Time::FrameCount();
    engine::Debug::Log("scene loaded: " + scene.Name());
}

EngineTestOpener& CreateEngineTestOpener() {
    // The name is registered once, even when a second opener is created.
    if (!engine::SceneRegistry::Has(EngineTestOpener::SceneName))
        RegisterEngineTestScene(std::string(EngineTestOpener::SceneName));
    auto* go = engine::GameObject::Create("EngineTestOpener");
    return *go->AddComponent<EngineTestOpener>();
}

} // namespace app
