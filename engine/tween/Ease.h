#pragma once
// Easing curves of tweens: each maps the normalised time t in [0, 1] to a progress
// factor, with 0 at t = 0 and 1 at t = 1 (Back and Elastic leave [0, 1] in between).

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// The ease of every tween that sets none (sequences play Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back curves overshoot, unless a tween sets its own.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Throws ArgumentOutOfRangeError for a value outside the enumeration.
void CheckEase(Ease ease);

// The curve at t (not clamped; callers pass [0, 1]). overshoot is used by the Back
// curves only. An ease outside the enumeration throws ArgumentOutOfRangeError.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace engine
