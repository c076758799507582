/*
 * Wraps the engine's asset operations in two styles: a coroutine that polls a load, and a blocking
 * call that finishes it on the spot. They report failure differently: the first rethrows the
 * load's exception, the second returns null.
 */
#include "game/services/AssetLoader.h"

namespace game {

engine::Task<engine::GameObject*>
AssetLoader::InstantiateAsync(std::string address, engine::CancellationToken ct, engine::Transform* parent) {
    // The parent is used only here, before the first suspension.
    auto op = engine::Assets::InstantiateAsync(address, parent);
    // An operation that is already done skips the loop, so no frame is waited for.
    while (!op.IsDone()) {
        engine::Task<> frame = engine::NextFrame(ct);
        co_await frame;
    }
    if (op.Status() != engine::AsyncOperationStatus::Succeeded)
        std::rethrow_exception(op.OperationException());
    co_return op.Result();
}

engine::GameObject* AssetLoader::Instantiate(const std::string& address, engine::CancellationToken,
                                             engine::Transform* parent) {
    auto op = engine::Assets::InstantiateAsync(address, parent);
    engine::GameObject* go = op.WaitForCompletion();
    return op.Status() == engine::AsyncOperationStatus::Succeeded ? go : nullptr;
}

void AssetLoader::ReleaseInstance(engine::GameObject* instance) {
    engine::Assets::ReleaseInstance(instance);
}

} // namespace game
