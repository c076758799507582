#pragma once
// Engine-internal: the asset state of one engine (what is loaded, reference counts, loads in
// flight, tracked instances) behind the static Assets API.
//
// Timing: a load from source completes in the update-phase continuations of the frame that
// comes after its latency (one frame by default; 0 completes within the call). A request for
// an address already loaded completes within the call; one for an address being loaded joins
// that load. Frames are counted from frame starts, so a request made during a frame never
// completes in that frame.

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;

class AssetSystem final : public EngineModule {
public:
    explicit AssetSystem(Engine& engine);
    ~AssetSystem() override;
    static AssetSystem& Get(); // throws InvalidOperationError when no engine runs

    // Receives the loaded asset; called while the system holds the operation.
    using Deliver = std::function<void(const std::shared_ptr<const void>& asset)>;

    // A data asset (or a Prefab) of the given type: the operation takes a reference on the
    // address until it is released.
    void RequestAsset(std::string_view address, const std::type_info& type,
                      std::shared_ptr<detail::OperationStateBase> op, Deliver deliver);
    void RequestInstance(std::string_view address, Transform* parent, bool inWorldSpace,
                         std::shared_ptr<detail::OperationState<GameObject*>> op);
    bool ReleaseInstance(GameObject* instance);
    void RequestScene(std::string_view address, LoadSceneMode mode, bool activateOnLoad,
                      std::shared_ptr<detail::OperationState<SceneInstance>> op);
    void RequestUnload(const SceneInstance& scene, std::shared_ptr<detail::OperationState<void>> op);
    void Activate(const SceneInstance& scene, std::shared_ptr<detail::OperationState<void>> op);
    Task<> UnloadUnused();

    int ReferenceCount(std::string_view address) const;
    bool IsLoaded(std::string_view address) const;

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

} // namespace engine
