/*
 * Forwards the static calls to the AssetSystem of the running engine. Where a call returns a
 * handle, it makes the operation state first, lets the system complete, fail or queue it, and
 * wraps it last, so the handle may already be finished when the caller gets it.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Engine.h"

namespace engine {

AsyncOperationHandle<GameObject*> Assets::InstantiateAsync(std::string_view address, Transform* parent,
                                                           bool inWorldSpace) {
    auto op = std::make_shared<detail::OperationState<GameObject*>>();
    AssetSystem::Get().RequestInstance(address, parent, inWorldSpace, op);
    return AsyncOperationHandle<GameObject*>(op);
}

bool Assets::ReleaseInstance(GameObject* instance) {
    // Tested before Get, which throws without an engine, so code that cleans up after the engine
    // is gone gets false instead of an exception.
    if (instance == nullptr || Engine::TryGet() == nullptr) return false;
    return AssetSystem::Get().ReleaseInstance(instance);
}

AsyncOperationHandle<SceneInstance> Assets::LoadSceneAsync(std::string_view address, LoadSceneMode mode,
                                                           bool activateOnLoad, int priority) {
    (void)priority; // loads never compete, so there is nothing to order
    auto op = std::make_shared<detail::OperationState<SceneInstance>>();
    AssetSystem::Get().RequestScene(address, mode, activateOnLoad, op);
    return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<void> Assets::UnloadSceneAsync(const SceneInstance& scene) {
    auto op = std::make_shared<detail::OperationState<void>>();
    AssetSystem::Get().RequestUnload(scene, op);
    return AsyncOperationHandle<void>(op);
}

// Needs no running engine: the state is completed here and never reaches the system.
AsyncOperationHandle<void> Assets::CreateCompletedOperation() {
    auto op = std::make_shared<detail::OperationState<void>>();
    op->Succeed();
    return AsyncOperationHandle<void>(op);
}

Task<> Assets::UnloadUnusedAssetsAsync() {
    return AssetSystem::Get().UnloadUnused();
}

int Assets::ReferenceCount(std::string_view address) {
    return AssetSystem::Get().ReferenceCount(address);
}

bool Assets::IsLoaded(std::string_view address) {
    return AssetSystem::Get().IsLoaded(address);
}

} // namespace engine
