/*
 * Gives a buddy's cleaning reach in world units and forwards cleaned counts to its callback.
 */
#include "game/player/CleanerObject.h"

#include "engine/core/Transform.h"

namespace game {

float CleanerObject::CleanAreaRadius() const {
    const engine::SphereCollider* sphere = _sphereCollider.Get();
    if (sphere == nullptr) return 1.0f;
    // Radius 0.35 at a world x scale of 2 gives 0.7.
    return sphere->Radius() * GetTransform().LossyScale().x;
}

void CleanerObject::OnClean(int count) {
    if (_onClean) _onClean(count);
}

} // namespace game
