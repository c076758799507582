#pragma once
// A sphere: centre in local space, radius scaled by the largest axis of the object's
// world scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 c);
    float Radius() const { return _radius; }
    // A negative radius reads as 0; a radius that is not finite throws ArgumentOutOfRangeError.
    void SetRadius(float r);

    physics::Shape ComputeShape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace engine
