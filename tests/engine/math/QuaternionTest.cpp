/*
 * Checks quaternion rotations: the Euler convention and its read-back, axis-angle conversion,
 * composition, look and from-to rotations, interpolation and degenerate inputs. The first test
 * pins the convention with hand-derived vectors, and later tests build on it by using Euler to
 * state the rotation they expect. A rotation has two quaternions, q and -q, and can have several
 * sets of Euler angles, so most comparisons go through SameRotation or through the effect on a
 * vector. Exact equality is kept for results that must be returned without rounding, such as
 * clamped endpoints and fallbacks.
 */
#include "engine/math/Quaternion.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::AngleNear;
using test::Near;
using test::SameRotation;

// The convention, derived by hand. A rotation by a about an axis uses the usual matrices
//   Rx = [1 0 0; 0 c -s; 0 s c],  Ry = [c 0 s; 0 1 0; -s 0 c],  Rz = [c -s 0; s c 0; 0 0 1]
// in the left-handed frame x right, y up, z forward. So:
//   Ry(90) * (0,0,1) = (s, 0, c) = (1, 0, 0): yaw +90 turns forward to the right (clockwise seen from above).
//   Rx(90) * (0,0,1) = (0, -s, c) = (0, -1, 0): pitch +90 turns forward to point down.
//   Rz(90) * (1,0,0) = (c, s, 0) = (0, 1, 0): roll +90 turns right to up (counter-clockwise seen from
//   behind).
// Euler(x, y, z) = Ry * Rx * Rz: z applied first, then x, then y.
TEST(QuaternionTest, DocumentedExamplesOfTheEulerConvention) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    // Turning a second axis fixes the sense of the rotation in full: Ry(90) * (1, 0, 0) = (c, 0,
    // -s) = (0, 0, -1).
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Right(), Vector3::Back()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 180, 0) * Vector3::Forward(), Vector3::Back()));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // The last entry has a pitch of 90, where yaw and roll turn about the same line; building a
    // rotation from angles still has to work there.
    const Vector3 angles[] = {{30, 40, 50}, {-20, 170, 10}, {80, -60, 200}, {0, 0, 0}, {90, 45, 30}};
    // The vector lies on no axis, so no single rotation leaves it unchanged and a wrong order
    // cannot go unnoticed.
    const Vector3 v(0.3f, -0.5f, 0.8f);
    for (Vector3 a : angles) {
        SCOPED_TRACE(testing::PrintToString(a));
        Quaternion q = Quaternion::Euler(a.x, a.y, a.z);
        Quaternion qx = Quaternion::AngleAxis(a.x, Vector3::Right());
        Quaternion qy = Quaternion::AngleAxis(a.y, Vector3::Up());
        Quaternion qz = Quaternion::AngleAxis(a.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(q, qy * qx * qz));
        // Applies the three turns one by one, innermost first, which ties the product order to
        // what happens to a vector.
        EXPECT_TRUE(Near(q * v, qy * (qx * (qz * v))));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a), q));
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsOutsideGimbalLock) {
    // x in [0, 90) or (270, 360): the range EulerAngles reads x back in.
    const float xs[] = {0, 5, 30, 45, 60, 89, 271, 300, 330, 359.5f};
    const float ys[] = {0, 1, 45, 90, 135, 180, 225, 270, 359};
    const float zs[] = {0, 10, 90, 179, 180, 200, 300};
    for (float x : xs)
        for (float y : ys)
            for (float z : zs) {
                // Away from pitch 90 and 270 the three angles are unique within these ranges, so
                // the angles themselves can be compared and not just the rotation.
                Vector3 e = Quaternion::Euler(x, y, z).EulerAngles();
                SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ", " << z << ") read back as "
                                                << testing::PrintToString(e));
                EXPECT_TRUE(AngleNear(e.x, x, 2e-3f));
                EXPECT_TRUE(AngleNear(e.y, y, 2e-3f));
                EXPECT_TRUE(AngleNear(e.z, z, 2e-3f));
                for (float c : {e.x, e.y, e.z}) {
                    EXPECT_GE(c, 0.0f);
                    // The upper bound is strict. A tiny negative angle such as -0.000001 plus 360
                    // rounds to exactly 360 in float, and that has to come out below 360.
                    EXPECT_LT(c, 360.0f);
                }
            }
}

TEST(QuaternionTest, EulerAnglesReadsTheSameRotationForAnyAngles) {
    // Including gimbal lock and x beyond 90, where the angles differ but the rotation does not.
    const float xs[] = {-450, -90, -45, 90, 90.01f, 89.999f, 100, 180, 260, 270, 720};
    const float ys[] = {-30, 0, 77, 400};
    const float zs[] = {-10, 0, 33, 180};
    for (float x : xs)
        for (float y : ys)
            for (float z : zs) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.EulerAngles();
                SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ", " << z << ") read back as "
                                                << testing::PrintToString(e));
                // Feeds the angles back through Euler and compares rotations, because the input
                // angles need not return: a pitch of 100 reads as 80 with yaw and roll turned by
                // 180.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3));
                // Pitch is reported only in the upward or downward quarter turn from level;
                // anything beyond is expressed through yaw and roll.
                EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
                for (float c : {e.x, e.y, e.z}) {
                    EXPECT_GE(c, 0.0f);
                    EXPECT_LT(c, 360.0f);
                }
            }
}

TEST(QuaternionTest, EulerAnglesOfKnownRotations) {
    struct Case {
        Quaternion q;
        Vector3 expected;
    };
    // At pitch 90 only the difference of yaw and roll matters, so 30 and 20 read as 30 - 20 = 10;
    // at -90 only the sum does, which gives 50. The last row has length 2, so the read-back must
    // not assume a unit quaternion.
    const Case cases[] = {
        {Quaternion::Identity(), {0, 0, 0}},
        {Quaternion::Euler(-30, 0, 0), {330, 0, 0}},
        {Quaternion::Euler(0, -90, 0), {0, 270, 0}},
        {Quaternion::Euler(180, 0, 0), {0, 180, 180}},  // x beyond 90 reads as 180 - x with y and z turned
        {Quaternion::Euler(90, 0, 0), {90, 0, 0}},      // gimbal lock: z reads 0
        {Quaternion::Euler(90, 30, 20), {90, 10, 0}},   // ...and y carries y - z
        {Quaternion::Euler(-90, 30, 20), {270, 50, 0}}, // ...or y + z
        {Quaternion(0, 0, 0, 2), {0, 0, 0}},            // not unit
    };
    for (const auto& c : cases) {
        Vector3 e = c.q.EulerAngles();
        SCOPED_TRACE(testing::PrintToString(e));
        EXPECT_TRUE(AngleNear(e.x, c.expected.x, 1e-3f));
        EXPECT_TRUE(AngleNear(e.y, c.expected.y, 1e-3f));
        EXPECT_TRUE(AngleNear(e.z, c.expected.z, 1e-3f));
    }
    EXPECT_EQ(Quaternion::Identity().EulerAngles(), Vector3::Zero()); // exact, no -0 or 360
}

TEST(QuaternionTest, AngleAxisAndToAngleAxis) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0)));
    // The axis may have any length other than zero; (0, 5, 0) means the same as up.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::Euler(0, 90, 0)));
    // A zero axis names no direction, so the angle is ignored and the result is the identity.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
    float deg = 0;
    Vector3 axis;
    Quaternion::AngleAxis(60, Vector3(1, 1, 0)).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 60.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));
    // The identity has no axis of its own, so right is the fallback. Both outputs still hold 60
    // degrees and the diagonal axis from the call above, so this call must overwrite both.
    Quaternion::Identity().ToAngleAxis(deg, axis);
    EXPECT_EQ(deg, 0.0f);
    EXPECT_EQ(axis, Vector3::Right());
}

TEST(QuaternionTest, MultiplicationComposesRightToLeft) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // Pitch first (forward -> down), then yaw (down stays down).
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    // Yaw first (forward -> right), then pitch (right stays right).
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // Undoing the rotation on a vector checks that Inverse and the vector product agree with each
    // other.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f));
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
    Quaternion r = q;
    r *= Quaternion::Identity();
    EXPECT_TRUE(SameRotation(r, q));
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheGivenDirection) {
    // The list ends with vertical and nearly vertical directions, where the default up vector
    // gives almost no help in choosing a roll, and with inputs that are not unit length.
    const Vector3 directions[] = {{0, 0, 1},           {1, 0, 0}, {-1, 0, 0}, {0, 0, -1},     {1, 1, 1},
                                  {0.2f, -0.9f, 0.1f}, {0, 1, 0}, {0, -1, 0}, {0, 5, 0.0001f}};
    for (Vector3 d : directions) {
        SCOPED_TRACE(testing::PrintToString(d));
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized(), 1e-5f));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        Vector3 up = q * Vector3::Up();
        // The cross product has length sqrt(x * x + z * z), so it vanishes for vertical
        // directions, and normalizing it there would give no usable plane. For (0, 5, 0.0001) it
        // is 0.0001, and the check is skipped.
        if (Vector3::Cross(Vector3::Up(), d).Magnitude() > 1e-3f) {
            // The rotated up stays in the vertical plane of the direction and points upwards.
            EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-5f);
            EXPECT_GT(up.y, 0.0f);
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0)));
    // Straight down and straight up leave the heading open; these two lines fix the choice as pure
    // pitch, with no yaw or roll.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(270, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
    // A custom up: looking forward with right as up is a roll of -90 (up turns to the right).
    Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_TRUE(Near(rolled * Vector3::Up(), Vector3::Right()));
    EXPECT_TRUE(SameRotation(rolled, Quaternion::Euler(0, 0, -90)));
    // A zero direction gives the identity, so callers need no check of their own for a vector that
    // has shrunk to nothing.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    // Opposite directions have a zero cross product and infinitely many valid axes, so the loop
    // checks only where the vector ends up. The last pair is parallel with different lengths,
    // which must not matter.
    const std::pair<Vector3, Vector3> cases[] = {{{0, 0, 1}, {1, 0, 0}},
                                                 {{1, 2, 3}, {-3, 0, 1}},
                                                 {{0, 0, 1}, {0, 0, -1}},
                                                 {{1, 0, 0}, {-1, 0, 0}},
                                                 {{0, 1, 0}, {0, 3, 0}}};
    for (auto [from, to] : cases) {
        SCOPED_TRACE(testing::PrintToString(from) + " -> " + testing::PrintToString(to));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized(), 1e-5f));
    }
    // For directions that are not opposite the shortest turn is unique, so the whole rotation can
    // be compared.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionTest, SlerpHitsItsEndpointsAndTheMiddle) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.0f), a);
    // Exact equality: the clamped form has to return its endpoints without rounding, while the
    // unclamped form below is only held to the same rotation.
    EXPECT_EQ(Quaternion::Slerp(a, b, 1.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a); // clamped
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.0f), b));
    // Beyond 1 the turn continues at the same rate: twice the 90 degree step is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The shorter way: from 350 to 10 degrees passes through 0, not 180.
    Quaternion c = Quaternion::Euler(0, 350, 0), d = Quaternion::Euler(0, 10, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, d, 0.5f), Quaternion::Identity()));
    // Negating all four components keeps the rotation but flips the sign of the dot product with
    // c. One of the two calls therefore has a negative dot and would take the long way round
    // unless one endpoint is negated.
    Quaternion negD(-d.x, -d.y, -d.z, -d.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, negD, 0.5f), Quaternion::Identity()));
    // Nearly equal rotations do not divide by zero.
    Quaternion e = Quaternion::Euler(0, 0.001f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, e, 0.5f), Quaternion::Euler(0, 0.0005f, 0)));
    // With equal endpoints the angle between them is 0, and the plain slerp formula would compute
    // 0 / 0.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.5f), a));
}

TEST(QuaternionTest, NlerpRotateTowardsAndAngle) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    // Normalized linear interpolation agrees with slerp at the midpoint by symmetry; at other
    // fractions between the endpoints it would drift slightly from a constant rate.
    EXPECT_TRUE(SameRotation(Quaternion::NlerpClamped(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::NlerpClamped(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.0f), a));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // Both quaternions stand for one rotation, so their angle is 0 and not 360.
    EXPECT_EQ(Quaternion::Angle(b, negB), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
    // A step larger than the remaining 90 degrees stops exactly on the target and does not
    // overshoot; the next line covers a remaining angle of 0.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 120.0f), b);
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 10.0f), b);
    // The dot product of unit quaternions is the cosine of half the angle between them, so 90
    // degrees gives cos(45), about 0.7071.
    EXPECT_NEAR(Quaternion::Dot(a, b), std::cos(45.0f * Mathf::Deg2Rad), 1e-6f);
}

TEST(QuaternionTest, NormalizeAndInverseOfDegenerateQuaternions) {
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 2)), Quaternion::Identity());
    // Dividing by a squared length of 0 would give NaN, so the zero quaternion also falls back to
    // the identity here.
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::Identity());
    Quaternion q(0, 0, 0, 2);
    // The inverse is the conjugate divided by the squared length: 2 / 4 = 0.5, and 2 * 0.5 = 1.
    // Returning the conjugate alone would be right only for unit quaternions.
    EXPECT_EQ(Quaternion::Inverse(q), Quaternion(0, 0, 0, 0.5f));
    EXPECT_EQ(Quaternion::Inverse(Quaternion(1, 0, 0, 0)), Quaternion(-1, 0, 0, 0));
}

} // namespace
} // namespace engine
