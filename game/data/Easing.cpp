/*
 * Turns a position x between min and max into the eased progress along one of the curves. Evaluate
 * rejects an unknown type, answers 0 at or below min and 1 at or above max, and scales what lies
 * between to t = (x - min) / (max - min) for Curve. Curve holds one formula per type and leaves
 * both ends to Evaluate, so a formula need not meet 0 or 1 exactly there. Nothing is kept between
 * calls.
 */
#include "game/data/Easing.h"

#include "engine/core/Errors.h"
#include "engine/core/Text.h"
#include "engine/math/Mathf.h"
#include "game/data/HiddenText.h"

#include <cmath>

namespace game {
namespace {

using engine::Mathf::Cos;
using engine::Mathf::Pow;
using engine::Mathf::Sin;
using engine::Mathf::Sqrt;

constexpr float kPi = engine::Mathf::PI;
// EaseInBack ends at kBackOut - kBackIn, so the two must differ by exactly 1 for the curve to
// arrive at 1.
constexpr float kBackIn = 1.70158f;
constexpr float kBackOut = 2.70158f; // kBackIn + 1
constexpr float kBackInOut = 2.5949094f;
// The elastic sines take 10t as their angle, so a wave spans 3 / 10 = 0.3 of the run; the in-out
// pair takes 20t and spans 4.5 / 20 = 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// The expo and elastic curves jump to 1 near the end, where 2^-10t never reaches 0.
bool NearOne(float t) {
    return engine::Mathf::Approximately(t, 1.0f);
}

// Four parabolas that meet at height 1. As n = d * d, the first reaches n / (d * d) = 1 at u = 1 /
// d; the second dips to 0.75 at 1.5 / d and is back at 0.5 * 0.5 + 0.75 = 1 at 2 / d. The offsets
// and heights belong together: changing one tears the joints.
float Bounce(float u) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (u < 1.0f / d) return n * u * u;
    if (u < 2.0f / d) {
        u -= 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (u < 2.5f / d) {
        u -= 2.25f / d;
        return n * u * u + 0.9375f;
    }
    u -= 2.625f / d;
    return n * u * u + 0.984375f;
}

float Curve(float t, EasingType type) {
    const float s = 1.0f - t;        // distance to the end
    const float m = 2.0f - 2.0f * t; // the in-out curves' second half, mirrored
    switch (type) {
    case EasingType::Linear:
        return t;
    case EasingType::EaseInSin:
        return 1.0f - Cos(t * kPi / 2.0f);
    case EasingType::EaseOutSin:
        return Sin(t * kPi / 2.0f);
    case EasingType::EaseInOutSin:
        return -(Cos(kPi * t) - 1.0f) / 2.0f;
    case EasingType::EaseInQuad:
        return t * t;
    case EasingType::EaseOutQuad:
        return 1.0f - s * s;
    case EasingType::EaseInOutQuad:
        // The halves of an in-out curve must meet at t = 0.5: here 2 * 0.25 = 0.5 and, with m = 1,
        // 1 - 1 / 2 = 0.5.
        return t < 0.5f ? 2.0f * t * t : 1.0f - m * m / 2.0f;
    case EasingType::EaseInCubic:
        return t * t * t;
    case EasingType::EaseOutCubic:
        return 1.0f - s * s * s;
    case EasingType::EaseInOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - m * m * m / 2.0f;
    case EasingType::EaseInQuart:
        return t * t * t * t;
    case EasingType::EaseOutQuart:
        return 1.0f - s * s * s * s;
    case EasingType::EaseInOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - m * m * m * m / 2.0f;
    case EasingType::EaseInQuint:
        return t * t * t * t * t;
    case EasingType::EaseOutQuint:
        return 1.0f - s * s * s * s * s;
    case EasingType::EaseInOutQuint:
        return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - m * m * m * m * m / 2.0f;
    case EasingType::EaseInExpo:
        // Starts near 2^-10, about 0.001, not at 0; the exact 0 comes from Evaluate.
        return Pow(2.0f, 10.0f * t - 10.0f);
    case EasingType::EaseOutExpo:
        return NearOne(t) ? 1.0f : 1.0f - Pow(2.0f, -10.0f * t);
    case EasingType::EaseInOutExpo:
        if (NearOne(t)) return 1.0f;
        return t < 0.5f ? Pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - Pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
    case EasingType::EaseInCirc:
        // The roots of the circular curves need t within 0 to 1, which Evaluate's range tests
        // ensure.
        return 1.0f - Sqrt(1.0f - t * t);
    case EasingType::EaseOutCirc:
        return Sqrt(1.0f - s * s);
    case EasingType::EaseInOutCirc:
        return t < 0.5f ? (1.0f - Sqrt(1.0f - 4.0f * t * t)) / 2.0f : (Sqrt(1.0f - m * m) + 1.0f) / 2.0f;
    case EasingType::EaseInBack:
        // The back and elastic curves leave the range 0 to 1 on the way: at t = 0.5 this gives
        // about -0.09.
        return kBackOut * t * t * t - kBackIn * t * t;
    case EasingType::EaseOutBack:
        return 1.0f + kBackOut * (t - 1.0f) * (t - 1.0f) * (t - 1.0f) + kBackIn * (t - 1.0f) * (t - 1.0f);
    case EasingType::EaseInOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case EasingType::EaseInBounce:
        return 1.0f - Bounce(1.0f - t);
    case EasingType::EaseOutBounce:
        return Bounce(t);
    case EasingType::EaseInOutBounce:
        return t < 0.5f ? (1.0f - Bounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + Bounce(2.0f * t - 1.0f)) / 2.0f;
    case EasingType::EaseInElastic:
        if (NearOne(t)) return 1.0f;
        return -Pow(2.0f, 10.0f * t - 10.0f) * Sin((10.0f * t - 10.75f) * kElastic);
    case EasingType::EaseOutElastic:
        if (NearOne(t)) return 1.0f;
        return Pow(2.0f, -10.0f * t) * Sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case EasingType::EaseInOutElastic:
        if (NearOne(t)) return 1.0f;
        if (t < 0.5f)
            return -Pow(2.0f, 20.0f * t - 10.0f) * Sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f;
        return Pow(2.0f, 10.0f - 20.0f * t) * Sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;
    // Steps: this one jumps right after min, the next only at max, the third halfway.
    case EasingType::EaseInZeroOne:
        return 1.0f;
    case EasingType::EaseOutZeroOne:
        return 0.0f;
    case EasingType::EaseInOutZeroOne:
        return t < 0.5f ? 0.0f : 1.0f;
    }
    return 0.0f; // not reached: Evaluate checks the type first
}

} // namespace

float Easing::Evaluate(float x, float min, float max, EasingType type) {
    // Checked before the range tests, so a bad type fails even where the result would be 0 or 1.
    const auto number = static_cast<int32_t>(type);
    if (number < 0 || number >= kEasingTypeCount) {
        static constexpr auto kOutOfRange = Hide("Easing type is out of range. Parameter: type, value: ");
        throw engine::ArgumentOutOfRangeError(kOutOfRange.Reveal() + engine::ToString(number));
    }
    // When min is equal to or above max, these two tests answer any x, so the division below is
    // not reached with a zero width.
    if (!(x > min)) return 0.0f; // also NaN
    if (x >= max) return 1.0f;
    return Curve((x - min) / (max - min), type);
}

float Easing::Evaluate(float t, EasingType type) {
    return Evaluate(t, 0.0f, 1.0f, type);
}

} // namespace game
