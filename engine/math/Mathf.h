#pragma once
// Scalar helpers, in 32-bit float arithmetic.
// Nothing here fails: float-to-int conversions saturate and read NaN as 0.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine::Mathf {

inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float PI = 3.14159265f;
inline constexpr float Epsilon = 1.401298e-45f; // the smallest positive (denormal) float
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// ---- basic functions (float overloads of <cmath>, no promotion to double) ----
inline float Abs(float f) {
    return std::fabs(f);
}
// Saturating: Abs(INT32_MIN) is INT32_MAX (never UB).
constexpr int32_t Abs(int32_t v) {
    return v >= 0 ? v : (v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -v);
}
inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float f) {
    return std::exp(f);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log(float f, float base) {
    return std::log(f) / std::log(base);
}
inline float Log10(float f) {
    return std::log10(f);
}
inline float Sin(float f) {
    return std::sin(f);
}
inline float Cos(float f) {
    return std::cos(f);
}
inline float Tan(float f) {
    return std::tan(f);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}
// Half to even, e.g. Round(2.5) = 2, Round(3.5) = 4.
inline float Round(float f) {
    return std::nearbyint(f);
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
constexpr int32_t Min(int32_t a, int32_t b) {
    return a < b ? a : b;
}
constexpr int32_t Max(int32_t a, int32_t b) {
    return a > b ? a : b;
}
// An empty list gives 0.
constexpr float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values)
        m = v < m ? v : m;
    return m;
}
constexpr float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values)
        m = v > m ? v : m;
    return m;
}

// ---- float to int: saturating, NaN -> 0, never UB ----
namespace detail {
// f must already be integral (or out of range, infinite or NaN).
inline int32_t SaturateIntegral(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}
} // namespace detail

inline int32_t FloorToInt(float f) {
    return detail::SaturateIntegral(std::floor(f));
}
inline int32_t CeilToInt(float f) {
    return detail::SaturateIntegral(std::ceil(f));
}
inline int32_t TruncToInt(float f) {
    return detail::SaturateIntegral(std::trunc(f));
}
// Half to even: RoundToInt(2.5) = 2, RoundToInt(3.5) = 4, RoundToInt(-2.5) = -2.
inline int32_t RoundToInt(float f) {
    return detail::SaturateIntegral(std::nearbyint(f));
}

// ---- clamping and interpolation ----
// A NaN value passes through; lo > hi gives lo for values below lo, else hi.
constexpr float Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
constexpr int32_t Clamp(int32_t value, int32_t lo, int32_t hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Hermite smooth step between from and to, t clamped.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon). False when either is NaN.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// t wrapped into [0, length].
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Lerp between angles in degrees along the shortest way, t clamped.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

} // namespace engine::Mathf
