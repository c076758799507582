#pragma once
// A scene loaded through Assets::LoadSceneAsync. Copies share one record, so a copy sees the
// scene being activated or unloaded through another.

#include "engine/assets/AsyncOperationHandle.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

// Loading is additive only: Single is the framework's composition (remove all, then add),
// and a Single load fails.
enum class LoadSceneMode { Single, Additive };

namespace detail {
struct SceneInstanceRecord {
    std::string name;
    int handle = -1; // Scene::Handle() once built
    bool unloading = false;
    std::weak_ptr<void> owner; // the asset system of the engine that loaded it
};
} // namespace detail

class SceneInstance {
public:
    SceneInstance() = default;
    explicit SceneInstance(std::shared_ptr<detail::SceneInstanceRecord> record)
        : _record(std::move(record)) {}

    bool IsValid() const { return _record != nullptr; }
    // The scene's address, which is also its name. Empty when not valid.
    const std::string& Name() const;
    // The built scene; null before activation, after unloading, or once its engine is gone.
    engine::Scene* Scene() const;
    bool IsActivated() const { return _record != nullptr && _record->handle >= 0; }

    // Builds a scene that was loaded with activateOnLoad false: every object gets Awake and
    // OnEnable within the call, and the returned operation is already complete. Activating
    // an activated scene succeeds and does nothing.
    AsyncOperationHandle<void> ActivateAsync() const;

    // Engine-internal.
    const std::shared_ptr<detail::SceneInstanceRecord>& Record() const { return _record; }

    friend bool operator==(const SceneInstance& a, const SceneInstance& b) { return a._record == b._record; }

private:
    std::shared_ptr<detail::SceneInstanceRecord> _record;
};

} // namespace engine
