#include "game/common/MathUtil.h"

#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace game {

using engine::Vector3;

Vector3 MathUtil::FindNearestPoint(Vector3 point, std::span<const Vector3> points) {
    if (points.empty()) return Vector3::Zero();
    Vector3 nearest = points.front();
    float best = Vector3::Distance(point, nearest);
    for (const Vector3& candidate : points.subspan(1)) {
        const float distance = Vector3::Distance(point, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

Vector3 MathUtil::DirectionXZ(Vector3 from, Vector3 to) {
    const Vector3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float length = d.Magnitude();
    return length > 0.00001f ? d / length : Vector3::Zero();
}

std::vector<int32_t> MathUtil::PickUniqueRandomInts(int32_t min, int32_t max, int32_t count,
                                                    std::span<const int32_t> excluded) {
    std::unordered_set<int32_t> taken(excluded.begin(), excluded.end());
    // 64 bits: the width of [min, max] can pass 32 bits.
    const int64_t cap = static_cast<int64_t>(max) - min - static_cast<int64_t>(taken.size()) + 1;
    const int64_t wanted = std::min<int64_t>(count, cap);
    std::vector<int32_t> result;
    if (wanted <= 0) return result;
    result.reserve(static_cast<size_t>(wanted));
    while (static_cast<int64_t>(result.size()) < wanted) {
        const int32_t value = engine::Random::RangeInclusive(min, max);
        if (taken.insert(value).second) result.push_back(value);
    }
    return result;
}

float MathUtil::ClampedAdd(float value, float delta, float min, float max) {
    if (delta > 0 && value > max - delta) return max;
    if (delta < 0 && value < min - delta) return min;
    return value + delta;
}

int32_t MathUtil::ClampedAddInt(int32_t value, int32_t delta, int32_t min, int32_t max) {
    const int64_t sum = static_cast<int64_t>(value) + delta;
    if (delta > 0 && sum > max) return max;
    if (delta < 0 && sum < min) return min;
    // Only a delta of 0 can leave the sum outside [min, max]; it is the value itself then.
    return static_cast<int32_t>(sum);
}

float MathUtil::DistanceXZ(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace game
