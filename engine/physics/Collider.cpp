/*
 * Connects a collider component to the physics world. Enabling, disabling and destroying it add
 * it, take it out and have it forgotten there, and a changed shape is reported. The geometric
 * queries compute the shape afresh from the transform on each call, so they see a move at once.
 * Except when enabling, the world is looked up with TryGet and the call is dropped if there is
 * none.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

Collider::~Collider() {
    // Normally the destroy pass has settled everything in OnDisable and OnDestroy; this
    // only makes sure the world never keeps a pointer to freed memory.
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->ColliderFreed(*this, false);
}

void Collider::SetIsTrigger(bool on) {
    if (on && !CanBeTrigger()) {
        Debug::LogWarning("This collider cannot be a trigger", this);
        return;
    }
    _isTrigger = on;
}

Bounds Collider::GetBounds() const {
    const physics::Aabb b = ComputeShape().Bounds();
    return Bounds::FromMinMax(b.min, b.max);
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
    return ComputeShape().ClosestPoint(p);
}

Vector3 Collider::ClosestPointOnBounds(Vector3 p) const {
    return GetBounds().ClosestPoint(p);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
    // The negated comparison also refuses a NaN distance; an infinite one passes.
    if (!physics::IsFinite(origin) || !physics::IsFinite(direction) || !(maxDistance >= 0.0f)) return false;
    // With a unit direction, distances are in world units whatever length was passed in: (0, 0, 5)
    // and (0, 0, 1) give the same hit.Distance.
    const Vector3 dir = direction.Normalized();
    if (dir.IsNearlyZero()) return false;
    physics::ShapeRayHit h;
    if (!physics::RaycastShape(ComputeShape(), origin, dir, maxDistance, h)) return false;
    hit.Point = origin + dir * h.distance;
    hit.Normal = h.normal;
    hit.Distance = h.distance;
    hit.HitCollider = const_cast<Collider*>(this);
    hit.HitRigidbody = AttachedRigidbody();
    return true;
}

void Collider::SyncTransform() {
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->ColliderChanged(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    // The last moment this collider can be handed to an Exit callback.
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->ColliderFreed(*this, true);
}

} // namespace engine
