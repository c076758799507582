/*
 * Holds a pair of floats and does its arithmetic inline, mostly returning new values; the compound
 * assignments and Normalize() change the vector in place. Operations that need no square root or
 * arc cosine are constexpr. Normalizing and measuring angles give fixed results for near-zero
 * vectors, while the division operators pass a zero divisor straight to float division.
 */
#pragma once
// A 2D vector (UI positions, sizes, screen points). 32-bit float arithmetic throughout.

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

// Vector3.h needs the complete Vector2 to define the conversion below, so including it here would
// make the headers depend on each other.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z (defined in Vector3.h).
    explicit constexpr Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Saves the square root in length comparisons, but the limit must then be squared too: 1e-10
    // in IsNearlyZero stands for a length of 1e-5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Zero when the length is <= 1e-5.
    Vector2 Normalized() const {
        float m = Magnitude();
        // A NaN length also fails this comparison and gives zero.
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // sqr magnitude < 1e-10: every zero-vector test goes through here.
    constexpr bool IsNearlyZero() const { return SqrMagnitude() < 1e-10f; }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Component-wise.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    // Exact.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Extrapolates when t is outside [0, 1]: from (0, 0) to (10, 0), t = 1.5 gives (15, 0), where
    // Lerp stops at (10, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps along the line to target without overshooting: from (0, 0) to (3, 4) with a step of 2,
    // the distance is 5 and the result is (1.2, 1.6). A negative step moves away from target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y;
        float sqr = dx * dx + dy * dy;
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring loses the sign: a step of -10 would otherwise count as reaching a target 5
        // away.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqr);
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
    }
    // Shortens v but keeps its direction: (3, 4) with maxLength 2 becomes (1.2, 1.6). Expects
    // maxLength >= 0, since a negative one would flip longer vectors. A zero vector never reaches
    // the division.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) {
            float m = std::sqrt(sqr);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN.
        float d = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(d) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, positive counter-clockwise (from x towards y).
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90, and
        // to (0, -1) it is -1, giving -90. For exactly opposite vectors it is 0, so the sign of
        // the 180 rests on Mathf::Sign(0).
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Expects a unit normal, as nothing here divides by its length. Direction (1, -1) with normal
    // (0, 1) gives f = 2 and the result (1, 1); the opposite normal gives the same result.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
};

} // namespace engine
