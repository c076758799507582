#pragma once
// An oriented box: centre and size in local space, turned and scaled with the object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 c);
    Vector3 Size() const { return _size; }
    // Negative components read as their magnitude; components that are not finite throw
    // ArgumentOutOfRangeError.
    void SetSize(Vector3 s);

    physics::Shape ComputeShape() const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

} // namespace engine
