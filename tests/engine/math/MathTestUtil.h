/*
 * Gives the math tests readable failure text and comparisons with a tolerance. The PrintTo
 * overloads sit in namespace engine because GoogleTest finds them through the namespace of the
 * argument's type; without them it could fall back to dumping raw bytes. The checks in namespace
 * test build their messages with PrintToString, which leads back to those overloads. They return
 * an AssertionResult, so EXPECT_TRUE around one prints the values and the tolerance, whereas
 * AngleNear returns a bare bool.
 */
#pragma once
// Printers and tolerance checks for the math tests.

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "Bounds(center ";
    // Uses the Vector3 overload, which therefore has to be declared above this function.
    PrintTo(b.center, os);
    *os << ", size ";
    PrintTo(b.size, os);
    *os << ")";
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << "[";
    // Goes through m(r, c), so the text reads row by row however the elements are stored.
    // Semicolons part the rows.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            *os << m(r, c) << (c < 3 ? " " : "");
        *os << (r < 3 ? "; " : "");
    }
    *os << "]";
}

namespace test {

// The tolerance holds per component, not for the distance, so a point off by tol on all three axes
// still passes. A NaN makes its comparison false and so fails the check. Two equal infinities fail
// too, as their difference is NaN.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tol
                                         << " of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tol = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tol
                                         << " of " << ::testing::PrintToString(expected);
}

// Alpha counts like the colour channels, so a conversion that loses it is caught.
inline ::testing::AssertionResult Near(Color actual, Color expected, float tol = 1e-5f) {
    if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
        std::fabs(actual.b - expected.b) <= tol && std::fabs(actual.a - expected.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tol
                                         << " of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected,
                                       float tol = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN element fails; a plain > would be false for NaN
        // and let it through. The first mismatch ends the check, and the index reported is the one
        // operator[] takes.
        if (!(std::fabs(actual[i] - expected[i]) <= tol))
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(actual) << " is not within " << tol << " of "
                   << ::testing::PrintToString(expected) << " at index " << i;
    }
    return ::testing::AssertionSuccess();
}

// The angle in degrees between two rotations, computed in double (Quaternion::Angle reads anything within
// ~0.16 degrees as 0, too coarse for a test).
inline double RotationAngleDeg(Quaternion a, Quaternion b) {
    // Widened before any product is taken, so the small differences below are not lost to float
    // rounding.
    double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
    // Dividing by both lengths later means the inputs need not be unit quaternions. A zero
    // quaternion gives 0 / 0, and the angle comes out as NaN.
    double na = std::sqrt(ax * ax + ay * ay + az * az + aw * aw),
           nb = std::sqrt(bx * bx + by * by + bz * bz + bw * bw);
    // r = conj(a) * b, normalised.
    double rw = aw * bw + ax * bx + ay * by + az * bz;
    // rx, ry and rz are the vector part of the relative rotation, aw * b - bw * a - a x b, which
    // vanishes when the two agree.
    double rx = aw * bx - ax * bw - ay * bz + az * by;
    double ry = aw * by - ay * bw - az * bx + ax * bz;
    double rz = aw * bz - az * bw - ax * by + ay * bx;
    double v = std::sqrt(rx * rx + ry * ry + rz * rz) / (na * nb);
    // v is the sine of half the angle and |rw| its cosine. atan2 stays accurate near zero, where
    // acos of a value close to 1 does not. The fabs makes q and -q agree and keeps the result
    // within 0 to 180. For identity against a quarter turn both parts are 0.7071, so 45 degrees is
    // doubled to 90.
    return 2.0 * std::atan2(v, std::fabs(rw) / (na * nb)) * 57.29577951308232;
}

// The same rotation (q and -q are the same), within tolDeg degrees.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, double tolDeg = 1e-3) {
    double angle = RotationAngleDeg(actual, expected);
    // A NaN angle fails this comparison, so a zero quaternion is reported as a difference.
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " differs from " << ::testing::PrintToString(expected)
           << " by " << angle << " degrees";
}

// Angles equal modulo 360, within tol degrees.
inline bool AngleNear(float a, float b, float tol) {
    // Takes the short way round: 359 and 1 are 2 degrees apart, not 358.
    return std::fabs(Mathf::DeltaAngle(a, b)) <= tol;
}

} // namespace test
} // namespace engine
