#pragma once
// A 3D vector. Left-handed, y up, x-z is the ground: Forward() = (0,0,1), Right() = (1,0,0), Up() = (0,1,0).
// 32-bit float arithmetic throughout. operator== is exact; IsNearlyZero() tests for zero.

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // (x, y, 0).
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Zero when the length is <= 1e-5.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // sqr magnitude < 1e-10: every zero-vector test goes through here.
    constexpr bool IsNearlyZero() const { return SqrMagnitude() < 1e-10f; }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) = Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves by at most maxDistanceDelta; reaches target exactly when within reach.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        float sqr = dx * dx + dy * dy + dz * dz;
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqr);
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta,
                current.z + dz / dist * maxDistanceDelta};
    }
    // v projected onto the plane through the origin with normal n (n need not be unit; a zero n returns v).
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
        float sqr = Dot(n, n);
        if (sqr < Mathf::Epsilon) return v;
        float d = Dot(v, n);
        return {v.x - n.x * d / sqr, v.y - n.y * d / sqr, v.z - n.z * d / sqr};
    }
    // v projected onto the line along onNormal (zero when onNormal is zero).
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return Zero();
        float d = Dot(v, onNormal);
        return {onNormal.x * d / sqr, onNormal.y * d / sqr, onNormal.z * d / sqr};
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) {
            float m = std::sqrt(sqr);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float d = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(d) * Mathf::Rad2Deg;
    }
    // Angle with the sign of the turn about axis: positive when clockwise as seen from the positive end of
    // axis (the sense of a positive Quaternion::AngleAxis), e.g. SignedAngle(Forward, Right, Up) = +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace engine
