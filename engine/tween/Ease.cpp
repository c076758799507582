/*
 * Computes a tween's progress factor from its time by a closed formula for each curve, without
 * stored state. EvaluateEase picks the formula in one switch and leaves the power and bounce
 * families to small helpers. Out curves are In curves turned around, 1 - in(1 - t), and InOut
 * curves join two half-size pieces at t = 0.5. Where a formula misses 0 or 1 at an end, that end
 * is returned explicitly, so a finished tween lands on its target value.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
// Elastic curves: a period of 0.3 (0.45 for InOut) with amplitude 1.
constexpr float kElasticStep = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutStep = 2.0f * Mathf::PI / 4.5f;

float Pow2(float e) {
    return std::exp2(e);
}

// Plain repeated multiplication, so 0 and 1 stay exact for n above 0. It returns 1 when n is 0 or
// less.
float PowInt(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

float InPower(float t, int n) {
    return PowInt(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - PowInt(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3, t = 0.5 gives 4 * 0.125 = 0.5, and the
    // other branch gives 1 - 1 * 0.5 = 0.5.
    if (t < 0.5f) return PowInt(2.0f, n - 1) * PowInt(t, n);
    return 1.0f - PowInt(-2.0f * t + 2.0f, n) * 0.5f;
}

// Four parabolas of equal curvature, each shifted to its own low point. They meet at 1: at t = 1 /
// 2.75 the first gives 7.5625 / 2.75² = 1 and the second 0.25 + 0.75 = 1. The added constants are
// the lows of the later bounces, so changing one number breaks the joins.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

} // namespace

void CheckEase(Ease ease) {
    // Count itself is rejected along with the values above it.
    if (static_cast<uint8_t>(ease) >= static_cast<uint8_t>(Ease::Count)) {
        throw ArgumentOutOfRangeError("Ease " + std::to_string(static_cast<int>(ease)) +
                                      " is not an easing type");
    }
}

float EvaluateEase(Ease ease, float t, float overshoot) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        // A quarter turn, so the cosine falls from 1 to 0 while t runs from 0 to 1.
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // The power is 2^-10, about 0.001, at t = 0 and does not reach zero, hence the explicit
        // start. OutExpo has the same gap at t = 1.
        return t <= 0.0f ? 0.0f : Pow2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return t < 0.5f ? Pow2(20.0f * t - 10.0f) * 0.5f : (2.0f - Pow2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        // Max keeps the root's argument from going negative when t lies slightly outside the
        // range, which would give NaN.
        return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
        return std::sqrt(Mathf::Max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc: {
        if (t < 0.5f) return (1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f;
        const float u = -2.0f * t + 2.0f;
        return (std::sqrt(Mathf::Max(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
    }
    case Ease::InBack:
        // With overshoot 0 this is the plain cubic. With 1.70158, t = 0.5 gives about 0.338 -
        // 0.425 = -0.088, a pull back below the start.
        return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, so the overshoot is enlarged to stay visible. The
        // halves still meet at 0.5 for any s.
        const float s = overshoot * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((s + 1.0f) * u - s) * 0.5f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
    }
    case Ease::InElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // The phase puts the sine at -1 when t reaches 1, so the swing ends on its peak at the
        // target.
        return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticStep);
    case Ease::OutElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticStep) + 1.0f;
    case Ease::InOutElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        if (t < 0.5f)
            return -(Pow2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutStep)) * 0.5f;
        return Pow2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutStep) * 0.5f + 1.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce curve at double speed and half height, the first one
        // mirrored.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Count:
        break;
    }
    // Count and values outside the enumeration both arrive here, and CheckEase throws for both.
    // The throw below keeps the function from ending without a value.
    CheckEase(ease);
    throw ArgumentOutOfRangeError("Ease::Count is not an easing type");
}

} // namespace engine
