#pragma once
// Step-by-step moves of a transform toward a target, meant to be called once per frame with a
// fraction t. t is clamped: below 0 nothing changes, above 1 the value lands exactly on the target.
// Lerp moves linearly (v + s × (target − v)); SmoothStep eases with u = 3s² − 2s³. The X, Y and Z
// forms move one component; the 2D forms keep z. Position is the world position, scale the local
// scale. A null transform raises engine::NullReferenceError.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
} // namespace engine

namespace framework::TransformExtensions {

void LerpPosition(engine::Transform* transform, engine::Vector3 target, float t);
void LerpPosition(engine::Transform* transform, engine::Vector2 target, float t);
void LerpPositionX(engine::Transform* transform, float target, float t);
void LerpPositionY(engine::Transform* transform, float target, float t);
void LerpPositionZ(engine::Transform* transform, float target, float t);

void LerpLocalScale(engine::Transform* transform, engine::Vector3 target, float t);
void LerpLocalScaleX(engine::Transform* transform, float target, float t);
void LerpLocalScaleY(engine::Transform* transform, float target, float t);
void LerpLocalScaleZ(engine::Transform* transform, float target, float t);

// The engine's quaternion interpolation from the world rotation toward the target.
void LerpRotation(engine::Transform* transform, engine::Quaternion target, float t);
void LerpRotation(engine::Transform* transform, engine::Vector3 targetEulerAngles, float t);

// One world Euler angle, the shorter way round: from 350 toward 10 it moves forward through 360.
void LerpEulerAngleX(engine::Transform* transform, float target, float t);
void LerpEulerAngleY(engine::Transform* transform, float target, float t);
void LerpEulerAngleZ(engine::Transform* transform, float target, float t);

// Position, rotation and local scale toward the other transform's, in that order.
void LerpTo(engine::Transform* transform, const engine::Transform* target, float t);

void SmoothStepPosition(engine::Transform* transform, engine::Vector3 target, float t);
void SmoothStepPosition(engine::Transform* transform, engine::Vector2 target, float t);
void SmoothStepPositionX(engine::Transform* transform, float target, float t);
void SmoothStepPositionY(engine::Transform* transform, float target, float t);
void SmoothStepPositionZ(engine::Transform* transform, float target, float t);

// On the raw world angles as the engine reports them (0..360): no wrap-around.
void SmoothStepEulerAngles(engine::Transform* transform, engine::Vector3 target, float t);
void SmoothStepEulerAngleX(engine::Transform* transform, float target, float t);
void SmoothStepEulerAngleY(engine::Transform* transform, float target, float t);
void SmoothStepEulerAngleZ(engine::Transform* transform, float target, float t);

void SmoothStepLocalScale(engine::Transform* transform, engine::Vector3 target, float t);
void SmoothStepLocalScale(engine::Transform* transform, engine::Vector2 target, float t);
void SmoothStepLocalScaleX(engine::Transform* transform, float target, float t);
void SmoothStepLocalScaleY(engine::Transform* transform, float target, float t);
void SmoothStepLocalScaleZ(engine::Transform* transform, float target, float t);

// Position, world Euler angles and local scale toward the other transform's, in that order.
void SmoothStepTo(engine::Transform* transform, const engine::Transform* target, float t);

namespace detail {
// clamp(t, 0, 1).
float Fraction(float t);
// The angle after one shortest-way step from current toward target by the fraction t.
float ShortestAngleStep(float current, float target, float t);
} // namespace detail

} // namespace framework::TransformExtensions
