/*
 * Four-float value type with componentwise arithmetic, a four-term dot product and lengths. w
 * counts exactly like x, y and z throughout the arithmetic: nothing here divides by w or tells
 * points from directions, so a perspective divide has to be done by the caller before dropping to
 * Vector3. Magnitude builds on SqrMagnitude, Normalized on Magnitude, and Lerp on LerpUnclamped,
 * so a change to the inner one reaches the outer.
 */
#pragma once
// A 4D vector (material vectors, homogeneous points, matrix rows and columns).

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaving out w gives 0, which makes a matrix's translation drop out of the product; a point
    // that should be translated needs w = 1.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // (x, y, z, 0) and (x, y, 0, 0).
    explicit constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Drops w (or z and w).
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the length is <= 1e-5.
    Vector4 Normalized() const {
        // w is part of the length: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
        float m = Magnitude();
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Zero();
    }
    // 1e-10 on the squared length is 1e-5 on the length, in step with the cutoff in Normalized,
    // and needs no square root.
    constexpr bool IsNearlyZero() const { return SqrMagnitude() < 1e-10f; }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // s must be non-zero for a finite result.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Exact.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // A NaN component makes a vector unequal even to itself, while 0 and -0 compare equal.
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // t outside 0..1 extrapolates: from 2 to 10, t = 0.25 gives 4 and t = 1.5 gives 14.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

} // namespace engine
