/*
 * Stores a body's state and accepts changes to it, but integrates nothing: the solver reads and
 * updates these fields during the world's step. Enabling registers the body with the world,
 * disabling or destroying it takes it out. Most calls that change motion check their input first,
 * then write a velocity, an accumulator or a pending pose, and end in WakeUp, because a sleeping
 * body is not integrated.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape.h"

#include <string>

namespace engine {
namespace {

// Returns its input so that setters can check and store in one expression. It runs before the
// clamping, so NaN never reaches Max or Clamp01.
float Checked(float v, const char* what) {
    if (!std::isfinite(v)) throw ArgumentOutOfRangeError(std::string("Rigidbody.") + what + ": not finite");
    return v;
}

Vector3 Checked(Vector3 v, const char* what) {
    if (!physics::IsFinite(v)) throw ArgumentError(std::string("Rigidbody.") + what + ": not finite");
    return v;
}

} // namespace

Rigidbody::~Rigidbody() {
    // OnDisable may already have removed the body. Here the hierarchy may be half gone, hence no
    // reclassifying.
    if (_registered) {
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->RemoveBody(*this, false);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->RemoveBody(*this);
}

void Rigidbody::SetMass(float m) {
    // The floor keeps the divisions by _mass in AddForce and AddTorque from dividing by zero:
    // SetMass(0) and SetMass(-5) both store 1e-7.
    _mass = Mathf::Max(Checked(m, "SetMass"), 1e-7f);
}

void Rigidbody::SetUseGravity(bool on) {
    _useGravity = on;
    WakeUp();
}

void Rigidbody::SetDrag(float d) {
    _drag = Mathf::Max(Checked(d, "SetDrag"), 0.0f);
}

void Rigidbody::SetAngularDrag(float d) {
    _angularDrag = Mathf::Max(Checked(d, "SetAngularDrag"), 0.0f);
}

void Rigidbody::SetBounciness(float b) {
    _bounciness = Mathf::Clamp01(Checked(b, "SetBounciness"));
}

void Rigidbody::SetFriction(float f) {
    _friction = Mathf::Max(Checked(f, "SetFriction"), 0.0f);
}

Vector3 Rigidbody::Velocity() const {
    return _isKinematic ? _measuredVelocity : _velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Checked before the kinematic test, so a bad vector throws even where the call would do
    // nothing.
    Checked(v, "SetVelocity");
    if (_isKinematic) return;
    _velocity = v;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    Checked(w, "SetAngularVelocity");
    if (_isKinematic) return;
    _angularVelocity = w;
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool on) {
    // Setting the current value again must not wipe the velocities. A real switch clears them in
    // both directions, while a pending MovePosition or MoveRotation stays.
    if (on == _isKinematic) return;
    _isKinematic = on;
    _velocity = Vector3::Zero();
    _angularVelocity = Vector3::Zero();
    _acceleration = Vector3::Zero();
    _angularAcceleration = Vector3::Zero();
    _measuredVelocity = Vector3::Zero();
    _stepStartVelocity = Vector3::Zero();
    _lastPosition.reset();
    WakeUp();
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    Checked(f, "AddForce");
    if (_isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        // With mass 2, a force of 10 adds 5 to the acceleration, which waits for the step; an
        // impulse of 10 adds 5 to the velocity right away.
        _acceleration += f / _mass;
        break;
    case ForceMode::Acceleration:
        _acceleration += f;
        break;
    case ForceMode::Impulse:
        _velocity += f / _mass;
        break;
    case ForceMode::VelocityChange:
        _velocity += f;
        break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    Checked(t, "AddTorque");
    if (_isKinematic) return;
    // Nominal: the inertia is taken to be the mass about every axis.
    switch (mode) {
    case ForceMode::Force:
        _angularAcceleration += t / _mass;
        break;
    case ForceMode::Acceleration:
        _angularAcceleration += t;
        break;
    case ForceMode::Impulse:
        _angularVelocity += t / _mass;
        break;
    case ForceMode::VelocityChange:
        _angularVelocity += t;
        break;
    }
    WakeUp();
}

void Rigidbody::MovePosition(Vector3 p) {
    // Only recorded here, for kinematic bodies too. A second call before the step replaces the
    // first.
    _pendingPosition = Checked(p, "MovePosition");
    WakeUp();
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        throw ArgumentError("Rigidbody.MoveRotation: not finite");
    }
    _pendingRotation = Quaternion::Normalize(q);
    WakeUp();
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(Vector3 p) {
    // The check is evaluated before the transform is touched, so a bad position throws and leaves
    // the body where it was.
    GetTransform().SetPosition(Checked(p, "SetPosition"));
    // A placement is no motion: the next step measures from here.
    if (_lastPosition) _lastPosition = p;
    WakeUp();
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(Quaternion q) {
    GetTransform().SetRotation(Quaternion::Normalize(q));
    WakeUp();
}

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    _sleeping = true;
    _restSteps = 0;
    _velocity = Vector3::Zero();
    _angularVelocity = Vector3::Zero();
}

void Rigidbody::WakeUp() {
    _sleeping = false;
    _restSteps = 0;
}

} // namespace engine
