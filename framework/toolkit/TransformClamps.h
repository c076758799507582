#pragma once
// Keeps a transform's world position, world Euler angles or local scale inside a box, per
// component: below min gives min, otherwise above max gives max (min is tested first, so with min
// above max every value ends at one of them). Euler angles are clamped as the engine reports them
// (0..360), without wrap-around. The X, Y and Z forms clamp one component; the 2D forms keep z. A
// null transform raises engine::NullReferenceError.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
} // namespace engine

namespace framework::TransformExtensions {

void ClampPosition(engine::Transform* transform, engine::Vector3 min, engine::Vector3 max);
void ClampPosition(engine::Transform* transform, engine::Vector2 min, engine::Vector2 max);
void ClampPositionX(engine::Transform* transform, float min, float max);
void ClampPositionY(engine::Transform* transform, float min, float max);
void ClampPositionZ(engine::Transform* transform, float min, float max);

void ClampEulerAngles(engine::Transform* transform, engine::Vector3 min, engine::Vector3 max);
void ClampEulerAngleX(engine::Transform* transform, float min, float max);
void ClampEulerAngleY(engine::Transform* transform, float min, float max);
void ClampEulerAngleZ(engine::Transform* transform, float min, float max);

void ClampLocalScale(engine::Transform* transform, engine::Vector3 min, engine::Vector3 max);
void ClampLocalScaleX(engine::Transform* transform, float min, float max);
void ClampLocalScaleY(engine::Transform* transform, float min, float max);
void ClampLocalScaleZ(engine::Transform* transform, float min, float max);

// Position between the two transforms' world positions, world Euler angles between theirs, local
// scale between theirs.
void ClampTo(engine::Transform* transform, const engine::Transform* min, const engine::Transform* max);

} // namespace framework::TransformExtensions
