/*
 * Pins down how the Mathf helpers behave at their edges: ties, NaN, infinities, values outside the
 * int range, empty lists and angles that wrap. Most tests run a table of inputs with expected
 * outputs, so a new case is usually one more row. EXPECT_EQ demands the exact value, while the
 * wrapping and angle tests use EXPECT_FLOAT_EQ, which allows a few units in the last place.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// The largest float below 2^31, and the smallest above -2^31.
constexpr float kBelow2p31 = 2147483520.0f;
// Equal to kMin, so this input fits an int32_t, while +2^31 is one past kMax. Floats just below
// 2^31 are 128 apart, which is why the constant above ends in 520.
constexpr float kNeg2p31 = -2147483648.0f;

TEST(MathfTest, ConstantsAreTheDocumentedValues) {
    EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::PI, 3.14159265f);
    // The smallest positive subnormal, not numeric_limits::epsilon(), the far larger gap between 1
    // and the next float.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

// One input with its result in each of the four conversions. For -1.5 they differ: floor -2, ceil
// -1, trunc -1, and round -2 as the even neighbour.
struct ToIntCase {
    float in;
    int32_t floor, ceil, trunc, round;
};

TEST(MathfTest, FloatToIntConversionsSaturateAndReadNaNAsZero) {
    // In C++ a cast from a float outside the int range is undefined, so these rows need an answer
    // chosen before any cast: the nearest limit, or 0 for NaN. 2.4999998 and 0.99999994 lie just
    // beside a tie or a whole number, where adding 0.5 in float could round the wrong way.
    const ToIntCase cases[] = {
        {0.0f, 0, 0, 0, 0},
        {-0.0f, 0, 0, 0, 0},
        {1.5f, 1, 2, 1, 2},
        {-1.5f, -2, -1, -1, -2},
        {2.5f, 2, 3, 2, 2}, // half to even
        {3.5f, 3, 4, 3, 4}, // half to even
        {-2.5f, -3, -2, -2, -2},
        {-3.5f, -4, -3, -3, -4},
        {0.5f, 0, 1, 0, 0},
        {-0.5f, -1, 0, 0, 0},
        {2.4999998f, 2, 3, 2, 2},
        {0.99999994f, 0, 1, 0, 1},
        {kBelow2p31, 2147483520, 2147483520, 2147483520, 2147483520},
        {2147483648.0f, kMax, kMax, kMax, kMax},
        {3e9f, kMax, kMax, kMax, kMax},
        {1e30f, kMax, kMax, kMax, kMax},
        {kInf, kMax, kMax, kMax, kMax},
        {kNeg2p31, kMin, kMin, kMin, kMin},
        {-3e9f, kMin, kMin, kMin, kMin},
        {-kInf, kMin, kMin, kMin, kMin},
        {kNaN, 0, 0, 0, 0},
        {-kNaN, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Four checks share this loop, so the trace says which input failed.
        SCOPED_TRACE(testing::Message() << "input " << c.in);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
        EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
    }
}

TEST(MathfTest, RoundIsHalfToEvenInFloat) {
    // std::round would take 2.5 to 3, away from zero. 1e10 is beyond the int range, so Round
    // cannot work by way of an int32_t.
    const std::pair<float, float> cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},  {3.5f, 4.0f},
                                             {-2.5f, -2.0f}, {-1.5f, -2.0f}, {2.51f, 3.0f}, {1e10f, 1e10f}};
    for (auto [in, out] : cases)
        EXPECT_EQ(Mathf::Round(in), out) << in;
}

TEST(MathfTest, ApproximatelyUsesARelativeToleranceWithATinyFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the values. Near a million a gap of 0.5, or 5e-7 of the value,
    // passes and a gap of 2 does not. Around zero a relative tolerance shrinks to nothing, so a
    // floor of a few Epsilon takes over. NaN is not close to anything, itself included.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000001f, true}, // one ulp
        {1.0f, 1.00001f, false},
        {1000000.0f, 1000000.5f, true}, // relative
        {1000000.0f, 1000002.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, 1e-44f, true}, // within 8 * Epsilon
        {0.0f, 1e-40f, false},
        {-1.0f, 1.0f, false},
        {kNaN, kNaN, false},
        {kNaN, 1.0f, false},
        {0.1f + 0.2f, 0.3f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathfTest, ClampAndLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    // No clamping of t: 10 + 10 * 2 is 30, where Lerp above stops at 20.
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would mean dividing by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 30.0f), 0.0f);
    // The curve 3t^2 - 2t^3 passes through 0.5 at t = 0.5, so the midpoint matches a plain Lerp.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, RepeatAndPingPong) {
    // The result lies in [0, 3): 3 itself wraps to 0, and -0.5 gives 2.5, where fmod would keep
    // the negative sign.
    const std::pair<float, float> repeat[] = {{0.0f, 0.0f}, {2.5f, 2.5f},  {3.0f, 0.0f},
                                              {7.5f, 1.5f}, {-0.5f, 2.5f}, {-3.0f, 0.0f}};
    for (auto [t, out] : repeat)
        EXPECT_FLOAT_EQ(Mathf::Repeat(t, 3.0f), out) << t;
    // Rises to 3 and falls back over a period of 6, so 4 gives 6 - 4 = 2 and 7 starts again at 1.
    // Negative input mirrors, so -1 gives 1.
    const std::pair<float, float> pingPong[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 3.0f}, {4.0f, 2.0f},
                                                {6.0f, 0.0f}, {7.0f, 1.0f}, {-1.0f, 1.0f}};
    for (auto [t, out] : pingPong)
        EXPECT_FLOAT_EQ(Mathf::PingPong(t, 3.0f), out) << t;
}

TEST(MathfTest, SignMinMaxAbs) {
    // Zero counts as positive, with either sign bit, so Sign never returns 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Min(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::Max(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Min(3, -2), -2);
    EXPECT_EQ(Mathf::Max(3, -2), 3);
    EXPECT_EQ(Mathf::Min({4.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({4.0f, -1.0f, 2.0f}), 4.0f);
    // An empty list has no largest element; the answer is 0 rather than an error.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-7), 7);
    EXPECT_EQ(Mathf::Abs(kMin), kMax); // saturates instead of overflowing
}

TEST(MathfTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step is a distance without a sign: the same 3 moves down when the target lies below.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Just 1 is left to go, so the step is cut short and does not overshoot to 12.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 3.0f), 5.0f);
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // The difference is brought into (-180, 180]. From 350 to 10 it is -340, plus 360 gives 20. A
    // half turn comes out as +180 whichever way it was written, and whole turns drop out.
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
        {720.0f, 45.0f, 45.0f},  {-45.0f, 45.0f, 90.0f}, {1080.0f, -1080.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected);
    // The result is not wrapped: 350 plus half of the 20 degree difference stays 360 rather than
    // becoming 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // With the target in reach, the target is returned as given, so this is 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

} // namespace
} // namespace engine
