#pragma once
// Eased fractions: maps a value inside a range to 0..1 along one of the engine's easing
// curves (sine, power, exponential, circular, back, bounce, elastic) or a plain step, with
// the game's own ends: the range decides 0 and 1 at and beyond its ends, and the expo and
// elastic curves give 1 within 1e-6 of the end. Everything is computed in 32-bit floats.

#include <cstdint>

namespace game {

// Numbered from 0 in this order; stored values keep these numbers.
enum class EasingType : int32_t {
    Linear,
    EaseInSin,
    EaseOutSin,
    EaseInOutSin,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInZeroOne,    // 1 anywhere inside the range: a step at its start
    EaseOutZeroOne,   // 0 anywhere inside the range: a step at its end
    EaseInOutZeroOne, // a step in the middle
};

inline constexpr int32_t kEasingTypeCount = 34;

class Easing {
public:
    // 0 for x <= min or NaN, 1 for x >= max (so min == max never divides); otherwise the
    // curve at t = (x - min) / (max - min). Inside the range, a type outside the
    // enumeration throws engine::ArgumentOutOfRangeError; the range is tested first.
    static float Evaluate(float x, float min, float max, EasingType type);
    // Evaluate(t, 0, 1, type).
    static float Evaluate(float t, EasingType type);
};

} // namespace game
