/*
 * Validates the box settings, calls ShapeChanged after each change, and builds the world-space box
 * from the current transform whenever ComputeShape is called.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 c) {
    if (!physics::IsFinite(c))
        throw ArgumentOutOfRangeError("BoxCollider.SetCenter: the centre must be finite");
    _center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    if (!physics::IsFinite(s)) throw ArgumentOutOfRangeError("BoxCollider.SetSize: the size must be finite");
    _size = physics::Abs(s);
    ShapeChanged();
}

physics::Shape BoxCollider::ComputeShape() const {
    const Transform& t = GetTransform();
    // Size 2 under scale -3 gives a half extent of 3; mirrored objects keep positive extents.
    const Vector3 half = Vector3::Scale(_size, physics::Abs(t.LossyScale())) * 0.5f;
    return physics::Shape::Box(t.TransformPoint(_center), Quaternion::Normalize(t.Rotation()), half);
}

} // namespace engine
