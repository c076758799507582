/*
 * Limits a transform's position, Euler angles and local scale to given bounds, on one axis or on
 * all. Each operation reads the current vector, clamps a copy and sets the whole vector back, even
 * if nothing changed. The single-axis functions go through one helper per property, and ClampTo
 * chains the three full clamps with two other transforms as the bounds.
 */
#include "framework/toolkit/TransformClamps.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace framework::TransformExtensions {

namespace {

engine::Transform& Checked(engine::Transform* transform) {
    return engine::Deref(transform, "TransformExtensions: transform");
}

// The lower bound is tested first and the bounds are not checked for order: with min 5 and max 1,
// an input of 3 gives 5 and an input of 7 gives 1. A NaN input fails both comparisons and comes
// back unchanged.
float Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max) {
    return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y), Clamp(v.z, min.z, max.z)};
}
// v is a by-value copy, so writing through the reference c changes only the vector returned. Axis
// 0 is x, 1 is y and any other number is z.
engine::Vector3 ClampAxis(engine::Vector3 v, int axis, float min, float max) {
    float& c = axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    c = Clamp(c, min, max);
    return v;
}

void ClampPositionAxis(engine::Transform* transform, int axis, float min, float max) {
    engine::Transform& t = Checked(transform);
    t.SetPosition(ClampAxis(t.Position(), axis, min, max));
}
// Angles are compared as plain numbers without wrapping: a reading of 350 with bounds 0 and 90
// becomes 90. The other two angles are written back as they were read.
void ClampEulerAxis(engine::Transform* transform, int axis, float min, float max) {
    engine::Transform& t = Checked(transform);
    t.SetEulerAngles(ClampAxis(t.EulerAngles(), axis, min, max));
}
void ClampScaleAxis(engine::Transform* transform, int axis, float min, float max) {
    engine::Transform& t = Checked(transform);
    t.SetLocalScale(ClampAxis(t.LocalScale(), axis, min, max));
}

} // namespace

void ClampPosition(engine::Transform* transform, engine::Vector3 min, engine::Vector3 max) {
    engine::Transform& t = Checked(transform);
    t.SetPosition(Clamp(t.Position(), min, max));
}
// The two-dimensional form bounds x and y and passes z through.
void ClampPosition(engine::Transform* transform, engine::Vector2 min, engine::Vector2 max) {
    engine::Transform& t = Checked(transform);
    const engine::Vector3 p = t.Position();
    t.SetPosition({Clamp(p.x, min.x, max.x), Clamp(p.y, min.y, max.y), p.z});
}
void ClampPositionX(engine::Transform* transform, float min, float max) {
    ClampPositionAxis(transform, 0, min, max);
}
void ClampPositionY(engine::Transform* transform, float min, float max) {
    ClampPositionAxis(transform, 1, min, max);
}
void ClampPositionZ(engine::Transform* transform, float min, float max) {
    ClampPositionAxis(transform, 2, min, max);
}

void ClampEulerAngles(engine::Transform* transform, engine::Vector3 min, engine::Vector3 max) {
    engine::Transform& t = Checked(transform);
    t.SetEulerAngles(Clamp(t.EulerAngles(), min, max));
}
void ClampEulerAngleX(engine::Transform* transform, float min, float max) {
    ClampEulerAxis(transform, 0, min, max);
}
void ClampEulerAngleY(engine::Transform* transform, float min, float max) {
    ClampEulerAxis(transform, 1, min, max);
}
void ClampEulerAngleZ(engine::Transform* transform, float min, float max) {
    ClampEulerAxis(transform, 2, min, max);
}

// Works on the local scale, so the bounds are relative to the parent.
void ClampLocalScale(engine::Transform* transform, engine::Vector3 min, engine::Vector3 max) {
    engine::Transform& t = Checked(transform);
    t.SetLocalScale(Clamp(t.LocalScale(), min, max));
}
void ClampLocalScaleX(engine::Transform* transform, float min, float max) {
    ClampScaleAxis(transform, 0, min, max);
}
void ClampLocalScaleY(engine::Transform* transform, float min, float max) {
    ClampScaleAxis(transform, 1, min, max);
}
void ClampLocalScaleZ(engine::Transform* transform, float min, float max) {
    ClampScaleAxis(transform, 2, min, max);
}

// Both bounds are dereferenced before the first clamp changes the transform. Comparison is per
// component, so each component of min should not exceed that of max: x positions of 2 and 8 bring
// an x of 9 back to 8.
void ClampTo(engine::Transform* transform, const engine::Transform* min, const engine::Transform* max) {
    const engine::Transform& lo = engine::Deref(min, "TransformExtensions: min");
    const engine::Transform& hi = engine::Deref(max, "TransformExtensions: max");
    ClampPosition(transform, lo.Position(), hi.Position());
    ClampEulerAngles(transform, lo.EulerAngles(), hi.EulerAngles());
    ClampLocalScale(transform, lo.LocalScale(), hi.LocalScale());
}

} // namespace framework::TransformExtensions
