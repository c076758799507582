/*
 * Opens and closes scenes as coroutines around the engine's asset loading, and records the ones it
 * opened by name. LoadScene is built from the two basic steps: it removes the other recorded
 * scenes, adds the new one as active, then turns the dummy camera off. The reload methods remove
 * first and go on only if that was not cancelled. Waits are tied to the manager's destruction, and
 * a wait for the lighting update is also cancelled by the next LoadScene.
 */
#include "framework/core/SceneManager.h"

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "framework/core/ProjectSettings.h"

#include <exception>

namespace framework {

std::vector<ManagerType> SceneManager::GetInstanceTypes() {
    return {ManagerType::Of<SceneManager>(this)};
}

void SceneManager::Initialize(Context&) {
    // With no camera the reference stays empty, and the places that switch the dummy camera skip
    // it.
    const auto& cameras = engine::Camera::AllCameras();
    _dummyCamera =
        cameras.empty() ? engine::Ref<engine::Camera>() : engine::Ref<engine::Camera>(cameras.front());
}

void SceneManager::Send(const std::string& sceneName, SceneEventKind kind) {
    _sceneEvent.Invoke(sceneName, kind);
}

engine::Subscription SceneManager::AddSceneEventListener(Listener listener) {
    return _sceneEvent.Add(std::move(listener));
}

void SceneManager::RemoveSceneEventListener(engine::Subscription subscription) {
    _sceneEvent.Remove(std::move(subscription));
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
    return _loadedScenes.Keys();
}

// Returns false without any event for a blank name, a name being added, or a scene the engine
// already has, even one this manager did not open. On cancellation or failure listeners have
// received AddBefore but get no AddAfter.
engine::Task<bool> SceneManager::AddScene(std::string sceneName, bool isActive) {
    if (IsBlankText(sceneName)) co_return false;
    if (_adding.contains(sceneName)) {
        engine::Debug::LogWarning(
            "SceneManager: \"" + sceneName + "\" is already being added; this call is refused", this);
        co_return false;
    }
    if (engine::SceneManager::GetSceneByName(sceneName) != nullptr) co_return false;
    // The name is marked before listeners hear AddBefore, so a listener that adds the same scene
    // again is refused.
    _adding.insert(sceneName);
    Send(sceneName, SceneEventKind::AddBefore);
    engine::SceneInstance instance;
    bool canceled = false;
    std::exception_ptr failure;
    try {
        auto load = engine::Assets::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive, true, 100)
                        .Task()
                        .WithCancellation(GetCancellationTokenOnDestroy());
        instance = co_await load;
    } catch (const engine::OperationCanceled& e) {
        canceled = true;
        engine::Debug::Log(e.what());
    } catch (...) {
        failure = std::current_exception();
    }
    // The handlers above just record the outcome, so the mark is cleared on each path before a
    // failure is rethrown. A name left in the set would be refused from then on.
    _adding.erase(sceneName);
    if (failure) std::rethrow_exception(failure);
    if (canceled) co_return false;
    // The scene becomes active before it is recorded and announced, so AddAfter listeners already
    // see it as the active one.
    if (isActive) {
        if (auto* scene = instance.Scene()) engine::SceneManager::SetActiveScene(*scene);
    }
    _loadedScenes.Set(sceneName, instance);
    Send(sceneName, SceneEventKind::AddAfter);
    co_return true;
}

engine::Task<bool> SceneManager::RemoveScene(std::string sceneName) {
    if (IsBlankText(sceneName)) co_return false;
    engine::SceneInstance instance;
    // The record is dropped before the unload starts, so a second removal during the unload finds
    // nothing and returns true. A name that was never recorded also counts as removed, with no
    // event.
    if (!_loadedScenes.Remove(sceneName, instance)) co_return true;
    // The dummy camera comes on before the last scene is unloaded, not after.
    if (_loadedScenes.Empty()) {
        if (auto* camera = _dummyCamera.Get()) camera->GetGameObject().SetActive(true);
    }
    bool canceled = false;
    try {
        Send(sceneName, SceneEventKind::RemoveBefore);
        auto unload = engine::Assets::UnloadSceneAsync(instance).Task().WithCancellation(
            GetCancellationTokenOnDestroy());
        co_await unload;
        Send(sceneName, SceneEventKind::RemoveAfter);
    } catch (const engine::OperationCanceled& e) {
        // A cancelled unload gives false and no RemoveAfter; other exceptions pass to the awaiting
        // caller.
        canceled = true;
        engine::Debug::Log(e.what());
    }
    co_return !canceled;
}

// With A and B open, loading C removes both, which turns the dummy camera on as the record
// empties, then adds C and turns the camera off again. If C is already open it is left alone,
// AddScene refuses it, and the result is false; ReloadScene gives a fresh copy.
engine::Task<bool> SceneManager::LoadScene(std::string sceneName) {
    auto settings = ProjectSettings::Instance();
    // Ends a wait left by an earlier load, whose scene may be about to close.
    StopEnvironmentRoutine();
    for (const auto& name : _loadedScenes.Keys()) {
        if (name == sceneName) continue;
        bool removed = co_await RemoveScene(name);
        (void)removed;
    }
    bool added = co_await AddScene(sceneName, true);
    if (!added) co_return false;
    if (settings && settings->autoUpdateEnvironment) {
        // The source is stored before the routine starts, so the routine's own reset clears it
        // even if the scene is active at once.
        _environmentRoutine = std::make_unique<engine::CancellationTokenSource>();
        RunTask(UpdateEnvironmentWhenActive(sceneName, _environmentRoutine->Token()));
    }
    if (!_loadedScenes.Empty()) {
        if (auto* camera = _dummyCamera.Get()) camera->GetGameObject().SetActive(false);
    }
    co_return true;
}

engine::Task<bool> SceneManager::ReloadScene(std::string sceneName) {
    bool removed = co_await RemoveScene(sceneName);
    if (!removed) co_return false;
    bool loaded = co_await LoadScene(sceneName);
    co_return loaded;
}

// Unlike ReloadScene, this leaves the other open scenes in place.
engine::Task<bool> SceneManager::ReloadAddScene(std::string sceneName, bool isActive) {
    bool removed = co_await RemoveScene(sceneName);
    if (!removed) co_return false;
    bool added = co_await AddScene(sceneName, isActive);
    co_return added;
}

void SceneManager::StopEnvironmentRoutine() {
    if (!_environmentRoutine) return;
    _environmentRoutine->Cancel();
    _environmentRoutine.reset();
}

engine::Task<> SceneManager::UpdateEnvironmentWhenActive(std::string sceneName,
                                                         engine::CancellationToken ct) {
    // Either source ends the wait: a newer LoadScene through ct, or the destruction of this
    // manager.
    auto linked =
        engine::CancellationTokenSource::CreateLinkedTokenSource(ct, GetCancellationTokenOnDestroy());
    auto active = engine::WaitUntil(
        [sceneName] { return engine::SceneManager::GetActiveScene().Name() == sceneName; }, linked.Token());
    co_await active;
    engine::Lighting::UpdateEnvironment();
    // Marks the routine as finished. A cancelled wait must not get here, because the member may by
    // then belong to a newer load.
    _environmentRoutine.reset();
}

engine::Task<> SceneManager::waitActive(engine::Ref<engine::GameObject> sceneObject) {
    auto active = engine::WaitUntil(
        [sceneObject] {
            // The object is looked up again at each check. While the reference yields none the
            // condition is false, and the wait goes on.
            auto* object = sceneObject.Get();
            return object != nullptr &&
                   object->GetScene().Name() == engine::SceneManager::GetActiveScene().Name();
        },
        GetCancellationTokenOnDestroy());
    co_await active;
}

} // namespace framework
