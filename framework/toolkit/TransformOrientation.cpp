/*
 * Aims a transform in the x-y plane by computing one angle and setting the rotation from it, and
 * resets a transform in local or world terms. The LookAt2D overloads all end in the one that takes
 * a point and an axis.
 */
#include "framework/toolkit/TransformOrientation.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace framework::TransformExtensions {

namespace {

engine::Transform& Checked(engine::Transform* transform) {
    return engine::Deref(transform, "TransformExtensions: transform");
}

} // namespace

// From (0, 0) to a target at (0, 2) the angle is 90 degrees; an offset of -90 brings it to 0. The
// factor turns the radians of Atan2 into degrees.
void LookAt2D(engine::Transform* transform, engine::Vector2 target, engine::Vector3 axis,
              float offsetDegrees) {
    engine::Transform& t = Checked(transform);
    const engine::Vector3 p = t.Position();
    const float angle = engine::Mathf::Atan2(target.y - p.y, target.x - p.x) * 57.29578f + offsetDegrees;
    t.SetRotation(engine::Quaternion::AngleAxis(angle, axis));
}
void LookAt2D(engine::Transform* transform, engine::Vector2 target, float offsetDegrees) {
    LookAt2D(transform, target, engine::Vector3::Forward(), offsetDegrees);
}
void LookAt2D(engine::Transform* transform, const engine::Transform* target, engine::Vector3 axis,
              float offsetDegrees) {
    // Only the target's x and y count; its z is dropped.
    const engine::Vector3 p = engine::Deref(target, "TransformExtensions: target").Position();
    LookAt2D(transform, engine::Vector2(p.x, p.y), axis, offsetDegrees);
}
void LookAt2D(engine::Transform* transform, const engine::Transform* target, float offsetDegrees) {
    LookAt2D(transform, target, engine::Vector3::Forward(), offsetDegrees);
}

void ResetLocal(engine::Transform* transform) {
    engine::Transform& t = Checked(transform);
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3::One());
}

void ResetWorld(engine::Transform* transform) {
    engine::Transform& t = Checked(transform);
    t.SetPosition(engine::Vector3::Zero());
    t.SetRotation(engine::Quaternion::Identity());
    // Scale comes last, so the world scale is read with the new rotation in place. With local
    // scale 3 under a parent of scale 2 the world scale is 6, and 3 / 6 = 0.5 brings it to 1.
    const engine::Vector3 local = t.LocalScale();
    const engine::Vector3 world = t.LossyScale();
    t.SetLocalScale({local.x / world.x, local.y / world.y, local.z / world.z});
}

} // namespace framework::TransformExtensions
