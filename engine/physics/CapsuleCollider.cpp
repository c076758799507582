/*
 * Stores a capsule in local terms and turns it into a world-space segment plus radius on request.
 * Setters reject bad input before touching the field, then call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 c) {
    if (!physics::IsFinite(c))
        throw ArgumentOutOfRangeError("CapsuleCollider.SetCenter: the centre must be finite");
    _center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    if (!std::isfinite(r))
        throw ArgumentOutOfRangeError("CapsuleCollider.SetRadius: the radius must be finite");
    // Negative values become 0 instead of throwing.
    _radius = Mathf::Max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!std::isfinite(h))
        throw ArgumentOutOfRangeError("CapsuleCollider.SetHeight: the height must be finite");
    _height = Mathf::Max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw ArgumentOutOfRangeError("CapsuleCollider.SetDirection: the axis must be 0, 1 or 2");
    _direction = axis;
    ShapeChanged();
}

physics::Shape CapsuleCollider::ComputeShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = physics::Abs(t.LossyScale());
    const float scales[3] = {s.x, s.y, s.z};
    const Vector3 units[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    const int d = _direction;
    // The two axes other than d, wrapping round: d = 1 reads indices 2 and 0. The larger scale
    // wins, since a capsule has a single radius.
    const float across = Mathf::Max(scales[(d + 1) % 3], scales[(d + 2) % 3]);
    const float r = _radius * across;
    // Keeps half below from going negative. Radius 0.5 and height 2 give half = 0.5, so the caps
    // end 1 from the centre.
    const float h = Mathf::Max(_height * scales[d], 2.0f * r);
    const Vector3 c = t.TransformPoint(_center);
    const Vector3 axis = Quaternion::Normalize(t.Rotation()) * units[d];
    const float half = h * 0.5f - r;
    return physics::Shape::Capsule(c - axis * half, c + axis * half, r);
}

} // namespace engine
