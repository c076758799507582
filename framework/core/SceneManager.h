#pragma once
// The manager through which every scene after the system scene is opened and closed. Scenes
// are loaded additively by name on top of the system scene, which is never removed. It keeps
// the scenes it added, tells listeners before and after each addition and removal, switches
// the system scene's camera (the dummy camera) on while none of its scenes is open and off once
// a load has put one in its place, and can refresh the environment lighting after a load.
//
// Two overlapping additions of one name: the second is refused (a warning, false) and the
// first goes on.

#include "engine/assets/SceneInstance.h"
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace framework {

enum class SceneEventKind : int32_t { AddBefore = 0, AddAfter = 1, RemoveBefore = 2, RemoveAfter = 3 };

class SceneManager final : public ManagerBase {
public:
    using Listener = std::function<void(const std::string&, SceneEventKind)>;

    std::vector<ManagerType> GetInstanceTypes() override;
    // Takes the first enabled camera the engine has (the system scene's) as the dummy camera.
    void Initialize(Context& context) override;

    engine::Task<bool> AddScene(std::string sceneName, bool isActive);
    engine::Task<bool> RemoveScene(std::string sceneName);
    engine::Task<bool> LoadScene(std::string sceneName);
    engine::Task<bool> ReloadScene(std::string sceneName);
    engine::Task<bool> ReloadAddScene(std::string sceneName, bool isActive);

    // Listeners are called synchronously, in the order added; the handle removes one.
    engine::Subscription AddSceneEventListener(Listener listener);
    void RemoveSceneEventListener(engine::Subscription subscription);

    // Completes when the object's scene is the active scene.
    engine::Task<> waitActive(engine::Ref<engine::GameObject> sceneObject);

    bool IsRegistered(const std::string& sceneName) const { return _loadedScenes.ContainsKey(sceneName); }
    std::vector<std::string> LoadedSceneNames() const;
    engine::Camera* DummyCamera() const { return _dummyCamera.Get(); }
    bool IsEnvironmentRoutineRunning() const { return _environmentRoutine != nullptr; }

private:
    void Send(const std::string& sceneName, SceneEventKind kind);
    void StopEnvironmentRoutine();
    engine::Task<> UpdateEnvironmentWhenActive(std::string sceneName, engine::CancellationToken ct);

    engine::Ref<engine::Camera> _dummyCamera;
    engine::OrderedMap<std::string, engine::SceneInstance> _loadedScenes;
    std::set<std::string> _adding;
    engine::Event<SceneManager, const std::string&, SceneEventKind> _sceneEvent;
    std::unique_ptr<engine::CancellationTokenSource> _environmentRoutine;
};

} // namespace framework
