/*
 * Builds a random zigzag of offsets once, then reads positions from it by linear interpolation.
 * BuildShakePath consumes the shared Random, so the order of builds affects seeded results.
 * SampleShakePath draws nothing and can be repeated at any time.
 */
#include "engine/tween/ShakePath.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <cmath>

namespace engine {
namespace {

// A unit vector perpendicular to d (d is unit).
Vector3 Perpendicular(Vector3 d) {
    Vector3 axis = Vector3::Cross(d, Random::OnUnitSphere());
    // The cross product vanishes when the random vector is parallel to d. The fallback picks an
    // axis that d is not close to.
    if (axis.IsNearlyZero())
        axis = Vector3::Cross(d, std::abs(d.x) < 0.9f ? Vector3::Right() : Vector3::Up());
    return axis.Normalized();
}

} // namespace

void BuildShakePath(std::vector<Vector3>& out, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut) {
    out.clear();
    const float swings = static_cast<float>(vibrato < 0 ? 0 : vibrato) * Mathf::Max(0.0f, duration);
    // At least one swing lies between the zeros. Vibrato 10 over 0.5 s gives 5 segments and 6
    // points.
    const int segments = Mathf::Max(2, Mathf::RoundToInt(swings));
    const float turn = Mathf::Clamp(randomness, 0.0f, 180.0f);
    out.reserve(static_cast<std::size_t>(segments) + 1);
    out.push_back(Vector3::Zero());
    Vector3 direction = Random::OnUnitSphere();
    const int swingsCount = segments - 1; // the last segment returns to zero
    for (int i = 0; i < swingsCount; ++i) {
        if (i > 0) {
            const float angle = Random::Range(-turn, turn);
            direction = (Quaternion::AngleAxis(angle, Perpendicular(direction)) * -direction).Normalized();
            if (direction.IsNearlyZero()) direction = Vector3::Up();
        }
        // With 4 swings the factors are 1, 0.75, 0.5 and 0.25.
        const float fade =
            fadeOut ? static_cast<float>(swingsCount - i) / static_cast<float>(swingsCount) : 1.0f;
        out.push_back(Vector3::Scale(direction, strength) * fade);
    }
    out.push_back(Vector3::Zero());
}

Vector3 SampleShakePath(const std::vector<Vector3>& path, double t) {
    if (path.size() < 2) return Vector3::Zero();
    const std::size_t segments = path.size() - 1;
    // Written as a negation so that NaN also lands here instead of reaching the index conversion.
    if (!(t > 0)) return path.front();
    if (t >= 1) return path.back();
    const double scaled = t * static_cast<double>(segments);
    std::size_t i = static_cast<std::size_t>(scaled);
    if (i >= segments) i = segments - 1;
    const float f = static_cast<float>(scaled - static_cast<double>(i));
    return Vector3::LerpUnclamped(path[i], path[i + 1], f);
}

} // namespace engine
