#pragma once
// A capsule along one local axis (0 = x, 1 = y, 2 = z): the height spans both caps, so a
// height below twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 c);
    float Radius() const { return _radius; }
    void SetRadius(float r);
    float Height() const { return _height; }
    void SetHeight(float h);
    int Direction() const { return _direction; }
    // Throws ArgumentOutOfRangeError outside 0..2.
    void SetDirection(int axis);

    physics::Shape ComputeShape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
