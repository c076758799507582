#pragma once
// The distance, direction, clamping and random-pick rules that movement, money and the town
// share.

#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace game {

class MathUtil {
public:
    // The point nearest to `point` in straight-line distance, the earliest winning ties; the zero
    // vector for no points.
    static engine::Vector3 FindNearestPoint(engine::Vector3 point, std::span<const engine::Vector3> points);

    // The ground-plane direction from one point to another, normalised; the zero vector when the
    // points lie (nearly) above each other.
    static engine::Vector3 DirectionXZ(engine::Vector3 from, engine::Vector3 to);

    // Distinct random integers of [min, max] (both ends included), none of them excluded, in
    // drawing order. The count is capped at max − min + 1 less the number of distinct excluded
    // values, wherever those lie; a cap of 0 or less gives no values.
    static std::vector<int32_t> PickUniqueRandomInts(int32_t min, int32_t max, int32_t count,
                                                     std::span<const int32_t> excluded = {});

    // value + delta, but max when a rise would pass max and min when a fall would pass min; a
    // delta of 0 gives the value as it is, even outside [min, max].
    static float ClampedAdd(float value, float delta, float min, float max);
    // The same rule; the sum is computed in 64 bits so it never overflows.
    static int32_t ClampedAddInt(int32_t value, int32_t delta, int32_t min, int32_t max);

    // Distance of two points in the ground plane (y ignored).
    static float DistanceXZ(engine::Vector3 a, engine::Vector3 b);
};

} // namespace game
