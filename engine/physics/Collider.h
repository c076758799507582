#pragma once
// Base of the collider shapes. A collider joins the physics world while it is enabled
// and its object is active, and leaves it otherwise. It belongs to the body of the
// nearest object, itself or an ancestor, that carries a Rigidbody or a
// CharacterController; without one it is static: indexed once in the broad phase and
// re-indexed when it changes. Two statics never pair.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shape.h"

#include <cstdint>

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics {
class ColliderRegistry;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    // Switching during a contact ends the old kind of contact (Exit) and starts the new
    // one at the next step.
    void SetIsTrigger(bool on);

    // World-space axis-aligned bounds of the shape, from the transform now.
    Bounds GetBounds() const;
    // The point of the collider nearest to p; p itself when it lies inside.
    Vector3 ClosestPoint(Vector3 p) const;
    Vector3 ClosestPointOnBounds(Vector3 p) const;
    // The Rigidbody on this object or the nearest ancestor; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // A ray against this collider alone (its layer and trigger flag do not matter).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;

    // Static colliders are re-indexed when their size or centre changes, when enabled,
    // and by a slow rolling check of their transforms. Code that moves a static collider
    // and needs the change seen at the next step calls this (or Physics::SyncTransforms).
    void SyncTransform();

    // In the physics world: enabled, object active in the hierarchy, not yet destroyed.
    bool IsInWorld() const { return _slot >= 0; }

    // Engine-internal: the shape in world space, computed from the transform now.
    virtual physics::Shape ComputeShape() const = 0;

protected:
    Collider() = default;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    // Subclasses call this when a size, centre or direction changes.
    void ShapeChanged();
    virtual bool CanBeTrigger() const { return true; }

private:
    friend class physics::ColliderRegistry;
    friend class PhysicsWorld;
    int32_t _slot = -1;
    bool _isTrigger = false;
    bool _warnedNeverPairs = false;
};

} // namespace engine
