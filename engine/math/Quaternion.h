#pragma once
// Rotations. Left-handed, y up, degrees.
//
// Euler(x, y, z) rotates about z first, then about x, then about y (world axes): q = qy * qx * qz.
// The formulas are the usual ones; read in the left-handed frame, a positive angle turns clockwise as seen
// from the positive end of the axis (yaw +90 seen from above turns forward to the right):
//   Euler(0, 90, 0) * Forward = Right,  Euler(90, 0, 0) * Forward = Down,  Euler(0, 0, 90) * Right = Up.
// q * v rotates v. a * b rotates by b first, then by a.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The identity rotation.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; applied Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // Degrees, each in [0, 360); x in [0, 90] or [270, 360). Euler(q.EulerAngles()) is the same rotation as
    // q. In gimbal lock (x = 90 or 270), z reads 0 and y carries the whole turn about the vertical.
    Vector3 EulerAngles() const;

    // deg degrees about axis (axis need not be unit; a zero axis gives the identity).
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Angle in degrees [0, 360] and unit axis; the identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& deg, Vector3& axis) const;
    // The rotation whose forward (its image of (0,0,1)) is forward and whose up lies in the plane of forward
    // and up. A zero forward gives the identity; an up parallel to forward gives FromToRotation(Forward,
    // forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest-arc rotation that turns from's direction into to's (identity when either is zero).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The rotation whose image of Right, Up and Forward are the given orthonormal columns.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);

    // Spherical interpolation along the shorter arc. Slerp clamps t, and returns a at t <= 0 and b at t >= 1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped (the engine's
    // Quaternion.Lerp).
    static Quaternion NlerpClamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return NlerpClamped(a, b, t); }
    // Turns from towards to by at most maxDeg degrees, returning to exactly once within reach
    // (a negative maxDeg turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg);
    // The angle in degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Conjugate over squared norm (the conjugate for unit quaternions); a zero quaternion gives the identity.
    static constexpr Quaternion Inverse(Quaternion q) {
        float n = Dot(q, q);
        if (n == 1.0f) return {-q.x, -q.y, -q.z, q.w};
        if (!(n > 0.0f)) return Identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    // Unit length; a (nearly) zero quaternion gives the identity.
    static Quaternion Normalize(Quaternion q) {
        float m = std::sqrt(Dot(q, q));
        if (m < Mathf::Epsilon) return Identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion Normalized() const { return Normalize(*this); }

    // Hamilton product: a * b applies b, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q is taken to be unit).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Exact component equality (as vectors). q and -q are the same rotation but compare unequal:
    // use Angle(a, b) for "same rotation".
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

} // namespace engine
