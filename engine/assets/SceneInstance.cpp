#include "engine/assets/SceneInstance.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h" // Scene.h needs it first
#include "engine/core/Scene.h"

namespace engine {

const std::string& SceneInstance::Name() const {
    static const std::string empty;
    return _record != nullptr ? _record->name : empty;
}

engine::Scene* SceneInstance::Scene() const {
    // The handle is resolved each time: the scene may have been unloaded by other means.
    if (!IsActivated() || _record->owner.expired() || Engine::TryGet() == nullptr) return nullptr;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        engine::Scene& s = SceneManager::GetSceneAt(i);
        if (s.Handle() == _record->handle) return &s;
    }
    return nullptr;
}

AsyncOperationHandle<void> SceneInstance::ActivateAsync() const {
    auto op = std::make_shared<detail::OperationState<void>>();
    AssetSystem::Get().Activate(*this, op);
    return AsyncOperationHandle<void>(op);
}

} // namespace engine
