#pragma once
// Turning a transform toward a point in the x-y plane, and putting it back to rest. A null
// transform raises engine::NullReferenceError.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
} // namespace engine

namespace framework::TransformExtensions {

// Sets the world rotation (it does not turn from the current one) to angle degrees about axis,
// angle = the direction from the transform's world x, y to the target's, in degrees, plus
// offsetDegrees. At the transform's own x, y the angle is the offset alone.
void LookAt2D(engine::Transform* transform, const engine::Transform* target,
              engine::Vector3 axis = engine::Vector3::Forward(), float offsetDegrees = 0);
void LookAt2D(engine::Transform* transform, const engine::Transform* target, float offsetDegrees);
void LookAt2D(engine::Transform* transform, engine::Vector2 target,
              engine::Vector3 axis = engine::Vector3::Forward(), float offsetDegrees = 0);
void LookAt2D(engine::Transform* transform, engine::Vector2 target, float offsetDegrees);

// Local position 0, local rotation identity, local scale 1.
void ResetLocal(engine::Transform* transform);
// World position 0 and world rotation identity, and the local scale divided by the world scale so
// that the world scale becomes 1. Every world scale component must be non-zero.
void ResetWorld(engine::Transform* transform);

} // namespace framework::TransformExtensions
