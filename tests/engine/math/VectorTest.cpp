/*
 * Checks the conventions and edge cases of Vector2, Vector3 and Vector4: the axis directions,
 * exact equality, component arithmetic, the cut-off for tiny lengths, clamped and unclamped
 * interpolation, angles in degrees, and conversions between the three types. Results that floats
 * can hold exactly are compared with EXPECT_EQ, which relies on the vectors' own tolerance-free
 * equality. Those that pass through a division, root or trigonometry mostly go through Near or
 * EXPECT_NEAR.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::Near;

TEST(Vector3Test, AxesAreLeftHandedYUp) {
    EXPECT_EQ(Vector3::Forward(), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Right(), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Up(), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Back(), -Vector3::Forward());
    EXPECT_EQ(Vector3::Left(), -Vector3::Right());
    EXPECT_EQ(Vector3::Down(), -Vector3::Up());
    // Left-handed: right x up = forward (the same formula as right-handed, read in a mirrored frame).
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    // The other two cyclic orders must agree as well; swapping the operands of a cross product
    // flips its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector3Test, DefaultIsZeroAndEqualityIsExact) {
    EXPECT_EQ(Vector3(), Vector3::Zero());
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3));
    // Floats near 3 are about 2.4e-7 apart, so this literal really is a different value and not 3
    // after rounding.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0000005f)); // no tolerance
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0000005f));
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
}

TEST(Vector3Test, ArithmeticOperators) {
    Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, Vector3(2, -2.5f, 3));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));
    // Runs the compound operators in sequence: (5, -3, 9), then (4, -4, 8), then (8, -8, 16), then
    // (2, -2, 4).
    Vector3 c = a;
    c += b;
    c -= Vector3(1, 1, 1);
    c *= 2.0f;
    c /= 4.0f;
    EXPECT_EQ(c, Vector3(2, -2, 4));
    // The dot product is 4 - 10 + 18 = 12. The x of the cross product is 2 * 6 - 3 * (-5) = 27.
    EXPECT_EQ(Vector3::Dot(a, b), 12.0f);
    EXPECT_EQ(Vector3::Cross(a, b), Vector3(27, 6, -13));
    // Min and Max work per component, so a result can mix parts of both inputs and equal neither.
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1, -5, 3));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(4, 2, 6));
}

TEST(Vector3Test, NormalizedIsZeroAtOrBelowLength1e5) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // A vector too short to have a reliable direction becomes zero instead of being divided by its
    // tiny length. The threshold itself still counts as too short, while 2e-5 already yields a
    // unit vector.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}}, {{0, -2, 0}, {0, -1, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},                               // exactly the threshold
        {{9e-6f, 0, 0}, {0, 0, 0}},   {{2e-5f, 0, 0}, {1, 0, 0}}, // just above it
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(c.v.Normalized(), c.expected)) << testing::PrintToString(c.v);
    Vector3 v(0, 0, 5);
    v.Normalize();
    EXPECT_EQ(v, Vector3::Forward());
}

TEST(Vector3Test, IsNearlyZeroBelowSquaredMagnitude1e10) {
    struct Case {
        Vector3 v;
        bool expected;
    };
    // The limit applies to the sum of squares and not to single components: two of 5e-6 give 5e-11
    // and pass, two of 1e-5 give 2e-10 and fail.
    const Case cases[] = {
        {{0, 0, 0}, true},      {{1e-6f, 0, 0}, true}, {{5e-6f, 5e-6f, 0}, true},
        {{2e-5f, 0, 0}, false}, {{0, 0, -1}, false},   {{1e-5f, 1e-5f, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.v.IsNearlyZero(), c.expected) << testing::PrintToString(c.v);
}

TEST(Vector3Test, MagnitudeAndDistance) {
    // 4 + 9 + 36 = 49 is a perfect square, so the root is exact and needs no tolerance. The
    // distance below uses the same (2, 3, 6) as its difference.
    EXPECT_EQ(Vector3(2, 3, 6).Magnitude(), 7.0f);
    EXPECT_EQ(Vector3(2, 3, 6).SqrMagnitude(), 49.0f);
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(3, 4, 7)), 7.0f);
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    Vector3 a(0, 0, 0), b(10, -10, 20);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, -5, 10));
    // Lerp limits t to 0..1, so going past either end returns that endpoint exactly. LerpUnclamped
    // carries on along the line: 1.5 * 10 = 15.
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, -15, 30));
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), Vector3(-5, 5, -10));
}

TEST(Vector3Test, MoveTowardsReachesTheTargetExactly) {
    // The target is 5 away, so a step of 1 covers a fifth of the way, (0.6, 0, 0.8).
    Vector3 from(0, 0, 0), to(3, 0, 4);
    EXPECT_TRUE(Near(Vector3::MoveTowards(from, to, 1.0f), Vector3(0.6f, 0, 0.8f)));
    // A step equal to or longer than the remaining distance returns the target itself, with no
    // rounding error and no overshoot.
    EXPECT_EQ(Vector3::MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 100.0f), to);
    // With no distance left there is no direction to divide out; the result must still be the
    // target.
    EXPECT_EQ(Vector3::MoveTowards(to, to, 1.0f), to);
    EXPECT_TRUE(Near(Vector3::MoveTowards(from, to, -1.0f), Vector3(-0.6f, 0, -0.8f))); // moves away
}

TEST(Vector3Test, ProjectOnPlaneRemovesTheNormalComponent) {
    struct Case {
        Vector3 v, n, expected;
    };
    // The part removed is n * Dot(v, n) / Dot(n, n), which makes the length of n irrelevant: for n
    // = (0, 5, 0) it is 5 * 10 / 25 = 2, all of v's y.
    const Case cases[] = {
        {{1, 2, 3}, {0, 1, 0}, {1, 0, 3}},
        {{1, 2, 3}, {0, 5, 0}, {1, 0, 3}}, // the normal need not be unit
        {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}},
        {{1, 2, 3}, {0, 0, 0}, {1, 2, 3}}, // a zero normal leaves v
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Vector3::ProjectOnPlane(c.v, c.n), c.expected));
    // Project returns the part that ProjectOnPlane removes. A zero axis gives zero here, which
    // matches the plane version leaving v whole.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(0, 2, 0)));
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::Zero()), Vector3::Zero());
    // Reflect subtracts twice the part along the normal: -1 - 2 * (-1) = 1.
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
}

TEST(Vector3Test, ClampMagnitudeKeepsShortVectors) {
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(1, 0, 0), 2.0f), Vector3(1, 0, 0));
    // The length 5 is cut to 2.5, which halves each component and keeps the direction.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 3, 4), 2.5f), Vector3(0, 1.5f, 2)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 4), 0.0f), Vector3::Zero());
}

TEST(Vector3Test, AngleIsInDegrees) {
    struct Case {
        Vector3 a, b;
        float expected;
    };
    // Length has no influence on the angle, as the -2 and 1e-6 cases show. A zero vector has no
    // direction, and its angle is defined as 0.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f}, {{1, 0, 0}, {1, 0, 0}, 0.0f}, {{1, 0, 0}, {-2, 0, 0}, 180.0f},
        {{1, 0, 0}, {1, 1, 0}, 45.0f}, {{0, 0, 0}, {1, 0, 0}, 0.0f}, {{0, 0, 1}, {0, 0, 1e-6f}, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.expected, 1e-3f);
    // Turning forward into right is a positive turn about up (clockwise seen from above).
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-3f);
    // Swapping the two vectors keeps the size of the angle and flips its sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f, 1e-3f);
}

TEST(Vector2Test, OperationsMatchVector3InThePlane) {
    Vector2 a(3, 4), b(1, -2);
    EXPECT_EQ(Vector2(), Vector2::Zero());
    EXPECT_EQ(a + b, Vector2(4, 2));
    EXPECT_EQ(a - b, Vector2(2, 6));
    EXPECT_EQ(-a, Vector2(-3, -4));
    EXPECT_EQ(a * 2.0f, Vector2(6, 8));
    EXPECT_EQ(2.0f * a, Vector2(6, 8));
    EXPECT_EQ(a / 2.0f, Vector2(1.5f, 2));
    // Between two Vector2 values, * and / work per component, so 4 / -2 gives -2; this is neither
    // a dot nor a cross product.
    EXPECT_EQ(a * b, Vector2(3, -8));
    EXPECT_EQ(a / b, Vector2(3, -2));
    EXPECT_EQ(Vector2::Scale(a, b), Vector2(3, -8));
    EXPECT_EQ(a.Magnitude(), 5.0f);
    EXPECT_EQ(a.SqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(a.Normalized(), Vector2(0.6f, 0.8f)));
    // The cut-off length is the same as for Vector3, and a length exactly on it gives zero.
    EXPECT_EQ(Vector2(1e-5f, 0).Normalized(), Vector2::Zero());
    EXPECT_TRUE(Vector2(1e-6f, 0).IsNearlyZero());
    EXPECT_FALSE(Vector2(1e-4f, 0).IsNearlyZero());
    EXPECT_EQ(Vector2::Dot(a, b), -5.0f);
    EXPECT_EQ(Vector2::Distance(a, Vector2(0, 0)), 5.0f);
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2(0, 0), Vector2(2, 2), 2.0f), Vector2(4, 4));
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), a, 10.0f), a);
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2(0, 0), a, 1.0f), Vector2(0.6f, 0.8f)));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(a, 1.0f), Vector2(0.6f, 0.8f)));
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    // In the XY plane, turning from right towards up is positive, and Perpendicular turns the same
    // way by 90 degrees.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    // Floats just above 2 are about 2.4e-7 apart, so the literal rounds to the next float after 2
    // and exact equality must tell them apart.
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2.0000002f));
}

TEST(Vector2Test, ConvertsToAndFromVector3ThroughXY) {
    // Widening fills the new components with 0, and narrowing drops the extra ones without
    // dividing by w.
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector2(Vector4(1, 2, 3, 4)), Vector2(1, 2));
}

TEST(Vector4Test, Basics) {
    Vector4 a(1, 2, 3, 4), b(4, 3, 2, 1);
    EXPECT_EQ(a + b, Vector4(5, 5, 5, 5));
    EXPECT_EQ(a - b, Vector4(-3, -1, 1, 3));
    EXPECT_EQ(a * 2.0f, Vector4(2, 4, 6, 8));
    EXPECT_EQ(a / 2.0f, Vector4(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(Vector4::Dot(a, b), 20.0f);
    EXPECT_EQ(Vector4::Scale(a, b), Vector4(4, 6, 6, 4));
    // Each pair of components adds up to 5, so the midpoint is 2.5 in all four.
    EXPECT_EQ(Vector4::Lerp(a, b, 0.5f), Vector4(2.5f, 2.5f, 2.5f, 2.5f));
    EXPECT_EQ(Vector4(1, 1, 1, 1).Magnitude(), 2.0f);
    // w counts towards the length like the other components, so a vector with nothing but w still
    // normalizes.
    EXPECT_EQ(Vector4(0, 0, 0, 2).Normalized(), Vector4(0, 0, 0, 1));
    // The second argument sets w, which is 0 when a Vector3 is converted without it.
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f), Vector4(1, 2, 3, 1));
}

} // namespace
} // namespace engine
