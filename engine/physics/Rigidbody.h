#pragma once
// A body that the physics world moves (dynamic) or that follows its transform
// (kinematic). Colliders on its object and below it belong to it. Dynamic bodies fall
// with gravity, slow down with drag and rest on what they land on; kinematic ones take
// part in contacts without being pushed. Angular motion is nominal: spin integrates into
// the rotation, contacts never turn a body.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class PhysicsWorld;
namespace physics {
class BodySolver;
class PairFinder;
} // namespace physics

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // Setters throw ArgumentOutOfRangeError for values that are not finite and clamp the
    // others into range. A mass is never below 1e-7.
    float Mass() const { return _mass; }
    void SetMass(float m);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool on);
    // Linear drag: the velocity shrinks by 1 / (1 + drag * dt) every step.
    float Drag() const { return _drag; }
    void SetDrag(float d);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    // Share of the approach speed given back when landing: 0 (no bounce) by default.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float b);
    // Coulomb friction against what the body touches.
    float Friction() const { return _friction; }
    void SetFriction(float f);

    // Dynamic bodies: the velocity the world integrates. Kinematic bodies: the speed at
    // which their transform moved over the last step (setting it does nothing).
    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second about the vector's direction (the axis scaled by the rate).
    Vector3 AngularVelocity() const { return _isKinematic ? Vector3::Zero() : _angularVelocity; }
    void SetAngularVelocity(Vector3 w);

    // Making a body kinematic freezes it: velocities and pending forces are cleared.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool on);

    // Ignored by kinematic bodies. Throws ArgumentError for a vector that is not finite.
    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);

    // Moves the body to p at the next step (a kinematic body's way to move through the
    // world; a dynamic body is placed there and keeps its velocity).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);
    // The body's pose is its transform's; these set the transform at once.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);

    // A dynamic body resting on something stops being integrated until a force, a new
    // velocity or the loss of its support wakes it. It still reports its contacts.
    bool IsSleeping() const { return _sleeping; }
    // Enabled on an active object: the world integrates it.
    bool IsInWorld() const { return _registered; }
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics::BodySolver;
    friend class physics::PairFinder;

    bool _registered = false;
    float _mass = 1.0f;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _bounciness = 0.0f;
    float _friction = 0.6f;
    bool _isKinematic = false;
    bool _sleeping = false;
    int _restSteps = 0;

    Vector3 _velocity;
    Vector3 _angularVelocity;
    Vector3 _acceleration;        // forces of this step, already divided by the mass
    Vector3 _angularAcceleration; // torques of this step
    Vector3 _measuredVelocity;    // kinematic: pose change over the last step
    Vector3 _stepStartVelocity;   // dynamic: before this step's contact response
    std::optional<Vector3> _lastPosition;
    std::optional<Vector3> _pendingPosition;
    std::optional<Quaternion> _pendingRotation;
    // Collider slots of this body, rebuilt every step.
    std::vector<int32_t> _colliderSlots;
};

} // namespace engine
