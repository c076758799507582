/*
 * Keeps a local centre and radius and builds the world-space sphere from the transform on request;
 * the setters validate before storing, so a throw leaves the old value, and call ShapeChanged
 * after it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 c) {
    if (!physics::IsFinite(c))
        throw ArgumentOutOfRangeError("SphereCollider.SetCenter: the centre must be finite");
    _center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    if (!std::isfinite(r))
        throw ArgumentOutOfRangeError("SphereCollider.SetRadius: the radius must be finite");
    _radius = Mathf::Max(r, 0.0f);
    ShapeChanged();
}

physics::Shape SphereCollider::ComputeShape() const {
    const Transform& t = GetTransform();
    // A scale of (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
    const float scale = physics::MaxComponent(physics::Abs(t.LossyScale()));
    return physics::Shape::Sphere(t.TransformPoint(_center), _radius * scale);
}

} // namespace engine
