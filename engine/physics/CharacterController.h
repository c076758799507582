#pragma once
// An upright capsule moved by displacement. Move sweeps it against solid colliders
// (static boxes, other controllers, bodies) and slides along what it hits; triggers
// never block it. It is its own body: it takes part in trigger contacts like a
// kinematic Rigidbody. It keeps SkinWidth of clearance from what it touches, climbs
// ledges up to StepOffset and slopes up to SlopeLimit.

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController final : public Collider {
public:
    // Moves by motion, stopping or sliding at obstacles. A controller that is not in the
    // world (disabled, or its object inactive) does not move and returns None. Throws
    // ArgumentError for a motion that is not finite.
    CollisionFlags Move(Vector3 motion);

    // The last Move ended standing on something.
    bool IsGrounded() const { return _grounded; }
    CollisionFlags Flags() const { return _flags; }
    // Displacement of the last Move over the frame's delta time.
    Vector3 Velocity() const { return _velocity; }

    float Radius() const { return _radius; }
    void SetRadius(float r);
    float Height() const { return _height; }
    void SetHeight(float h);
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 c);
    // Degrees from the horizontal that the controller can walk up (0..180).
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float h);
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float w);
    // Moves shorter than this are ignored.
    float MinMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float d);

    physics::Shape ComputeShape() const override;

protected:
    bool CanBeTrigger() const override { return false; }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _center;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.0f;
    bool _grounded = false;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
};

} // namespace engine
