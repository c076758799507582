/*
 * Polls each frame until the play scene is uncovered, then starts one coroutine that fetches the
 * framework context and adds the sample's scene through its scene manager. CreateSampleOpener
 * resolves the name first, so an unknown sample throws before any object is created.
 */
#include "app/SampleOpener.h"

#include "app/EngineTestOpener.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"
#include "framework/samples/SampleScenes.h"

namespace app {

void SampleOpener::Update() {
    if (_opening || !PlaySceneUncovered()) return;
    // Set before the task starts and never cleared, so a failed open is logged once and not tried
    // again.
    _opening = true;
    RunTask(OpenAsync(_sceneName));
}

// The name is taken by value, so the coroutine holds its own copy across both awaits.
engine::Task<> SampleOpener::OpenAsync(std::string sceneName) {
    framework::Context* context = co_await framework::Context::GetContextAsync();
    auto& scenes = engine::Deref(context->SceneManager(), "SampleOpener: scene manager");
    const bool added = co_await scenes.AddScene(sceneName, false);
    _open = added;
    if (added) {
        engine::Debug::Log("sample opened: " + sceneName);
    } else {
        engine::Debug::LogError("The sample " + sceneName + " could not be opened");
    }
}

SampleOpener& CreateSampleOpener(const std::string& sample) {
    framework::RegisterSampleScenes();
    auto sceneName = framework::SampleSceneName(sample);
    if (!sceneName) throw engine::ArgumentError("CreateSampleOpener: no sample named " + sample);
    auto* go = engine::GameObject::Create("SampleOpener");
    auto* opener = go->AddComponent<SampleOpener>();
    opener->SetScene(*sceneName);
    return *opener;
}

} // namespace app
