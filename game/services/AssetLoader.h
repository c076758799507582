#pragma once
// The gateway through which game code turns an asset address into a live object or a
// loaded asset. It keeps no state. The asynchronous forms test for completion once a frame
// and end cancelled when the token fires first (the load itself runs on and is kept by
// nobody); the synchronous forms finish the load within the call and ignore the token.
#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Cancellation.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <memory>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class AssetLoader {
public:
    // The new instance under parent (the scene root when none); a failed load fails the task.
    static engine::Task<engine::GameObject*>
    InstantiateAsync(std::string address, engine::CancellationToken ct, engine::Transform* parent = nullptr);
    // The new instance, or none when the load failed.
    static engine::GameObject* Instantiate(const std::string& address, engine::CancellationToken ct = {},
                                           engine::Transform* parent = nullptr);
    // The instance's T; none when it has none (the instance stays in the scene).
    template <class T>
    static T* Instantiate(const std::string& address, engine::CancellationToken ct = {},
                          engine::Transform* parent = nullptr) {
        engine::GameObject* go = Instantiate(address, ct, parent);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }

    // With autoRelease the load handle is given back before the asset is handed over (the
    // asset stays usable); otherwise the handle stays loaded for the run.
    template <class T>
    static engine::Task<std::shared_ptr<const T>>
    LoadAssetAsync(std::string address, engine::CancellationToken ct, bool autoRelease) {
        auto op = engine::Assets::LoadAssetAsync<T>(address);
        while (!op.IsDone()) {
            engine::Task<> frame = engine::NextFrame(ct);
            co_await frame;
        }
        if (op.Status() != engine::AsyncOperationStatus::Succeeded)
            std::rethrow_exception(op.OperationException());
        std::shared_ptr<const T> asset = op.Result();
        if (autoRelease) engine::Assets::Release(op);
        co_return asset;
    }
    // The asset, or none when the load failed; the handle is never released.
    template <class T>
    static std::shared_ptr<const T> LoadAsset(const std::string& address, engine::CancellationToken = {}) {
        return engine::Assets::LoadAssetAsync<T>(address).WaitForCompletion();
    }

    // Destroys an instance made here and gives back its load; the answer is ignored.
    static void ReleaseInstance(engine::GameObject* instance);
};

} // namespace game
