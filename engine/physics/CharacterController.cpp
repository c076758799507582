/*
 * Holds the controller's settings and the outcome of its last move, and leaves the collision work
 * to PhysicsWorld::MoveController. Move checks the request, passes it on, then derives grounded
 * state and velocity from what came back. Setters that affect the capsule call ShapeChanged;
 * slope, step, skin and minimum distance do not, as ComputeShape never reads them.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Returns the value so a setter can check and clamp in one expression; a throw leaves the old
// setting in place.
float Checked(float v, const char* what) {
    if (!std::isfinite(v))
        throw ArgumentOutOfRangeError(std::string("CharacterController.") + what + ": not finite");
    return v;
}

} // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!physics::IsFinite(motion))
        throw ArgumentError("CharacterController.Move: the motion must be finite");
    PhysicsWorld* world = PhysicsWorld::TryGet();
    // The early returns keep the flags, grounded state and velocity of the last completed move.
    if (world == nullptr || !IsInWorld()) return CollisionFlags::None;
    if (_minMoveDistance > 0.0f && motion.Magnitude() < _minMoveDistance) return CollisionFlags::None;
    Vector3 displacement;
    _flags = world->MoveController(*this, motion, displacement);
    _grounded = HasFlag(_flags, CollisionFlags::Below);
    const float dt = Time::DeltaTime();
    // Uses the distance actually covered: asking for 1 but being stopped after 0.25 in 0.05
    // seconds gives a speed of 5.
    _velocity = dt > 0.0f ? displacement / dt : Vector3::Zero();
    return _flags;
}

void CharacterController::SetRadius(float r) {
    _radius = Mathf::Max(Checked(r, "SetRadius"), 0.0f);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    _height = Mathf::Max(Checked(h, "SetHeight"), 0.0f);
    ShapeChanged();
}

void CharacterController::SetCenter(Vector3 c) {
    if (!physics::IsFinite(c)) throw ArgumentOutOfRangeError("CharacterController.SetCenter: not finite");
    _center = c;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    _slopeLimit = Mathf::Clamp(Checked(degrees, "SetSlopeLimit"), 0.0f, 180.0f);
}

void CharacterController::SetStepOffset(float h) {
    _stepOffset = Mathf::Max(Checked(h, "SetStepOffset"), 0.0f);
}

void CharacterController::SetSkinWidth(float w) {
    _skinWidth = Mathf::Max(Checked(w, "SetSkinWidth"), 0.0f);
}

void CharacterController::SetMinMoveDistance(float d) {
    _minMoveDistance = Mathf::Max(Checked(d, "SetMinMoveDistance"), 0.0f);
}

physics::Shape CharacterController::ComputeShape() const {
    // Always upright: the capsule turns with nothing, it only follows the position.
    const Transform& t = GetTransform();
    const Vector3 s = physics::Abs(t.LossyScale());
    // Only the horizontal scales widen the capsule; y scales its height.
    const float r = _radius * Mathf::Max(s.x, s.z);
    // At least a full diameter, so a short capsule becomes a sphere with half = 0.
    const float h = Mathf::Max(_height * s.y, 2.0f * r);
    const Vector3 c = t.TransformPoint(_center);
    const float half = h * 0.5f - r;
    return physics::Shape::Capsule(c - Vector3::Up() * half, c + Vector3::Up() * half, r);
}

} // namespace engine
