/*
 * Moves a transform part of the way to a target by reading a property, stepping its components and
 * writing the result back. Two scalar functions, Lerp and SmoothStep, hold the curves; the Step
 * helpers apply either one to a whole vector, to x and y, or to a single axis. Rotation has
 * separate paths: quaternions for LerpRotation, the shortest-way step for the single-angle Lerp
 * forms, and raw angles for SmoothStep. Nothing is remembered between calls, so each call starts
 * from wherever the transform is now.
 */
#include "framework/toolkit/TransformInterpolation.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/toolkit/TransformPlacement.h"

namespace framework::TransformExtensions {

namespace detail {

// The scalar steps call this themselves, so the functions above them pass t on as they got it. For
// example -0.5 gives 0, 0.3 stays 0.3 and 2 gives 1.
float Fraction(float t) {
    return t < 0 ? 0.0f : engine::Mathf::Min(t, 1.0f);
}

// Reduces the difference to 0..360, then takes anything above 180 as a turn backwards. From 350 to
// 10 the difference is -340, which becomes 20, so t = 0.5 gives 360; from 10 to 350 it is 340,
// which becomes -20, so t = 0.5 gives 0. Exactly 180 goes forward. The result is not wrapped: the
// full step from 350 to 10 returns 370, the same direction as 10.
float ShortestAngleStep(float current, float target, float t) {
    const float diff = target - current;
    float d = diff - engine::Mathf::Floor(diff / 360.0f) * 360.0f;
    // Rounding in the line above can leave d a hair outside the range. A d of exactly 360, as a
    // tiny negative difference may give, becomes 0 on the next line.
    d = engine::Mathf::Clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return current + d * Fraction(t);
}

} // namespace detail

namespace {

engine::Transform& Checked(engine::Transform* transform) {
    return engine::Deref(transform, "TransformExtensions: transform");
}
// Kept apart from Checked so that the error says which of the two arguments was null.
const engine::Transform& CheckedTarget(const engine::Transform* target) {
    return engine::Deref(target, "TransformExtensions: target");
}

// From 10 to 20 with t = 0.25 this gives 12.5.
float Lerp(float v, float target, float t) {
    const float s = detail::Fraction(t);
    return s >= 1 ? target : v + s * (target - v); // exactly on the target at the end, whatever the rounding
}
// The ease is flat at both ends: s = 0.25 gives u = 0.15625, so a move from 0 to 10 reaches
// 1.5625, while s = 0.5 gives the midpoint. At s = 1, u is 1 and v drops out. Called each frame
// from the current value, a small t moves much less than Lerp does: t = 0.1 covers 2.8% of the
// remaining way.
float SmoothStep(float v, float target, float t) {
    const float s = detail::Fraction(t);
    const float u = 3 * s * s - 2 * s * s * s;
    return target * u + (1 - u) * v;
}

using Step = float (*)(float, float, float);

engine::Vector3 StepAll(engine::Vector3 v, engine::Vector3 target, float t, Step step) {
    return {step(v.x, target.x, t), step(v.y, target.y, t), step(v.z, target.z, t)};
}
engine::Vector3 StepXY(engine::Vector3 v, engine::Vector2 target, float t, Step step) {
    return {step(v.x, target.x, t), step(v.y, target.y, t), v.z};
}
// Axis 0 is x, 1 is y and any other number is z. The reference points into the by-value copy v, so
// the caller's vector is untouched and the changed copy is returned.
engine::Vector3 StepAxis(engine::Vector3 v, int axis, float target, float t, Step step) {
    float& c = axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    c = step(c, target, t);
    return v;
}

// Reads the full vector and writes it all back, with the two other components as they were read.
void StepPosition(engine::Transform* transform, int axis, float target, float t, Step step) {
    engine::Transform& tr = Checked(transform);
    tr.SetPosition(StepAxis(tr.Position(), axis, target, t, step));
}
void StepLocalScale(engine::Transform* transform, int axis, float target, float t, Step step) {
    engine::Transform& tr = Checked(transform);
    tr.SetLocalScale(StepAxis(tr.LocalScale(), axis, target, t, step));
}
// Steps the angle as a plain number, so 350 toward 10 runs down through 180. Only the SmoothStep
// forms use it; the Lerp forms take ShortestAngleStep instead.
void StepEulerAngles(engine::Transform* transform, int axis, float target, float t, Step step) {
    engine::Transform& tr = Checked(transform);
    tr.SetEulerAngles(StepAxis(tr.EulerAngles(), axis, target, t, step));
}

} // namespace

void LerpPosition(engine::Transform* transform, engine::Vector3 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetPosition(StepAll(tr.Position(), target, t, Lerp));
}
void LerpPosition(engine::Transform* transform, engine::Vector2 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetPosition(StepXY(tr.Position(), target, t, Lerp));
}
void LerpPositionX(engine::Transform* transform, float target, float t) {
    StepPosition(transform, 0, target, t, Lerp);
}
void LerpPositionY(engine::Transform* transform, float target, float t) {
    StepPosition(transform, 1, target, t, Lerp);
}
void LerpPositionZ(engine::Transform* transform, float target, float t) {
    StepPosition(transform, 2, target, t, Lerp);
}

void LerpLocalScale(engine::Transform* transform, engine::Vector3 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetLocalScale(StepAll(tr.LocalScale(), target, t, Lerp));
}
void LerpLocalScaleX(engine::Transform* transform, float target, float t) {
    StepLocalScale(transform, 0, target, t, Lerp);
}
void LerpLocalScaleY(engine::Transform* transform, float target, float t) {
    StepLocalScale(transform, 1, target, t, Lerp);
}
void LerpLocalScaleZ(engine::Transform* transform, float target, float t) {
    StepLocalScale(transform, 2, target, t, Lerp);
}

// The fraction goes straight to the engine's quaternion Lerp and does not pass through Fraction.
void LerpRotation(engine::Transform* transform, engine::Quaternion target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetRotation(engine::Quaternion::Lerp(tr.Rotation(), target, t));
}
// Turns the angles into a quaternion first, so the three are blended as one rotation and not angle
// by angle.
void LerpRotation(engine::Transform* transform, engine::Vector3 targetEulerAngles, float t) {
    LerpRotation(transform, engine::Quaternion::Euler(targetEulerAngles), t);
}

// Only the new x is worked out here; SetEulerAngleX then reads the angles again and writes them
// back with x replaced.
void LerpEulerAngleX(engine::Transform* transform, float target, float t) {
    SetEulerAngleX(transform, detail::ShortestAngleStep(Checked(transform).EulerAngles().x, target, t));
}
void LerpEulerAngleY(engine::Transform* transform, float target, float t) {
    SetEulerAngleY(transform, detail::ShortestAngleStep(Checked(transform).EulerAngles().y, target, t));
}
void LerpEulerAngleZ(engine::Transform* transform, float target, float t) {
    SetEulerAngleZ(transform, detail::ShortestAngleStep(Checked(transform).EulerAngles().z, target, t));
}

// The target is checked before the first write, so a null target leaves the transform where it
// was.
void LerpTo(engine::Transform* transform, const engine::Transform* target, float t) {
    const engine::Transform& other = CheckedTarget(target);
    LerpPosition(transform, other.Position(), t);
    LerpRotation(transform, other.Rotation(), t);
    LerpLocalScale(transform, other.LocalScale(), t);
}

void SmoothStepPosition(engine::Transform* transform, engine::Vector3 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetPosition(StepAll(tr.Position(), target, t, SmoothStep));
}
void SmoothStepPosition(engine::Transform* transform, engine::Vector2 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetPosition(StepXY(tr.Position(), target, t, SmoothStep));
}
void SmoothStepPositionX(engine::Transform* transform, float target, float t) {
    StepPosition(transform, 0, target, t, SmoothStep);
}
void SmoothStepPositionY(engine::Transform* transform, float target, float t) {
    StepPosition(transform, 1, target, t, SmoothStep);
}
void SmoothStepPositionZ(engine::Transform* transform, float target, float t) {
    StepPosition(transform, 2, target, t, SmoothStep);
}

// The three angles are stepped on their own but written in one call, so the engine gets a single
// rotation.
void SmoothStepEulerAngles(engine::Transform* transform, engine::Vector3 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetEulerAngles(StepAll(tr.EulerAngles(), target, t, SmoothStep));
}
void SmoothStepEulerAngleX(engine::Transform* transform, float target, float t) {
    StepEulerAngles(transform, 0, target, t, SmoothStep);
}
void SmoothStepEulerAngleY(engine::Transform* transform, float target, float t) {
    StepEulerAngles(transform, 1, target, t, SmoothStep);
}
void SmoothStepEulerAngleZ(engine::Transform* transform, float target, float t) {
    StepEulerAngles(transform, 2, target, t, SmoothStep);
}

void SmoothStepLocalScale(engine::Transform* transform, engine::Vector3 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetLocalScale(StepAll(tr.LocalScale(), target, t, SmoothStep));
}
void SmoothStepLocalScale(engine::Transform* transform, engine::Vector2 target, float t) {
    engine::Transform& tr = Checked(transform);
    tr.SetLocalScale(StepXY(tr.LocalScale(), target, t, SmoothStep));
}
void SmoothStepLocalScaleX(engine::Transform* transform, float target, float t) {
    StepLocalScale(transform, 0, target, t, SmoothStep);
}
void SmoothStepLocalScaleY(engine::Transform* transform, float target, float t) {
    StepLocalScale(transform, 1, target, t, SmoothStep);
}
void SmoothStepLocalScaleZ(engine::Transform* transform, float target, float t) {
    StepLocalScale(transform, 2, target, t, SmoothStep);
}

// Unlike LerpTo, this steps the rotation as Euler angles, so a turn across 0 takes the long way
// round.
void SmoothStepTo(engine::Transform* transform, const engine::Transform* target, float t) {
    const engine::Transform& other = CheckedTarget(target);
    SmoothStepPosition(transform, other.Position(), t);
    SmoothStepEulerAngles(transform, other.EulerAngles(), t);
    SmoothStepLocalScale(transform, other.LocalScale(), t);
}

} // namespace framework::TransformExtensions
