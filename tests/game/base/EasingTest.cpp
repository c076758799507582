#include "game/base/Easing.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using game::Easing;
using game::EasingType;

namespace {

std::vector<EasingType> AllTypes() {
    std::vector<EasingType> types;
    for (int32_t i = 0; i < game::kEasingTypeCount; ++i)
        types.push_back(static_cast<EasingType>(i));
    return types;
}

TEST(EasingTest, RangeEdgesGiveZeroOrOneForEveryType) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, min, max, expected;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
        {nan, 0.0f, 1.0f, 0.0f},   {1.0f, 0.0f, 1.0f, 1.0f},
        {2.0f, 0.0f, 1.0f, 1.0f},  {-5.0f, -2.0f, 6.0f, 0.0f},
        {6.0f, -2.0f, 6.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, // min = max: x <= min wins
        {2.0f, 1.0f, 1.0f, 1.0f},  {0.0f, 1.0f, 1.0f, 0.0f},
        {0.5f, 1.0f, 0.0f, 0.0f}, // reversed range: never divides
    };
    for (EasingType type : AllTypes()) {
        for (const Case& c : cases) {
            const float y = Easing::Evaluate(c.x, c.min, c.max, type);
            EXPECT_EQ(y, c.expected) << "type " << static_cast<int>(type) << " x " << c.x << " in [" << c.min
                                     << ", " << c.max << "]";
        }
        EXPECT_EQ(Easing::Evaluate(-1.0f, type), 0.0f);
        EXPECT_EQ(Easing::Evaluate(nan, type), 0.0f);
        EXPECT_EQ(Easing::Evaluate(2.0f, type), 1.0f);
    }
}

// Values worked out from the curve formulas in double precision, independently of the code.
struct Known {
    EasingType type;
    std::array<double, 3> at; // t = 0.25, 0.5, 0.75
};
const Known kKnown[] = {
    {EasingType::Linear, {0.25, 0.5, 0.75}},
    {EasingType::EaseInSin, {0.0761204675, 0.292893219, 0.617316568}},
    {EasingType::EaseOutSin, {0.382683432, 0.707106781, 0.923879533}},
    {EasingType::EaseInOutSin, {0.146446609, 0.5, 0.853553391}},
    {EasingType::EaseInQuad, {0.0625, 0.25, 0.5625}},
    {EasingType::EaseOutQuad, {0.4375, 0.75, 0.9375}},
    {EasingType::EaseInOutQuad, {0.125, 0.5, 0.875}},
    {EasingType::EaseInCubic, {0.015625, 0.125, 0.421875}},
    {EasingType::EaseOutCubic, {0.578125, 0.875, 0.984375}},
    {EasingType::EaseInOutCubic, {0.0625, 0.5, 0.9375}},
    {EasingType::EaseInQuart, {0.00390625, 0.0625, 0.31640625}},
    {EasingType::EaseOutQuart, {0.68359375, 0.9375, 0.99609375}},
    {EasingType::EaseInOutQuart, {0.03125, 0.5, 0.96875}},
    {EasingType::EaseInQuint, {0.0009765625, 0.03125, 0.237304688}},
    {EasingType::EaseOutQuint, {0.762695312, 0.96875, 0.999023438}},
    {EasingType::EaseInOutQuint, {0.015625, 0.5, 0.984375}},
    {EasingType::EaseInExpo, {0.00552427173, 0.03125, 0.176776695}},
    {EasingType::EaseOutExpo, {0.823223305, 0.96875, 0.994475728}},
    {EasingType::EaseInOutExpo, {0.015625, 0.5, 0.984375}},
    {EasingType::EaseInCirc, {0.0317541634, 0.133974596, 0.338562172}},
    {EasingType::EaseOutCirc, {0.661437828, 0.866025404, 0.968245837}},
    {EasingType::EaseInOutCirc, {0.0669872981, 0.5, 0.933012702}},
    {EasingType::EaseInBack, {-0.0641365625, -0.0876975, 0.182590312}},
    {EasingType::EaseOutBack, {0.817409688, 1.0876975, 1.06413656}},
    {EasingType::EaseInOutBack, {-0.0996818375, 0.5, 1.09968184}},
    {EasingType::EaseInBounce, {0.02734375, 0.234375, 0.52734375}},
    {EasingType::EaseOutBounce, {0.47265625, 0.765625, 0.97265625}},
    {EasingType::EaseInOutBounce, {0.1171875, 0.5, 0.8828125}},
    {EasingType::EaseInElastic, {-0.00552427173, -0.015625, 0.0883883476}},
    {EasingType::EaseOutElastic, {0.911611652, 1.015625, 1.00552427}},
    {EasingType::EaseInOutElastic, {0.0119694444, 0.5, 0.988030556}},
    {EasingType::EaseInZeroOne, {1, 1, 1}},
    {EasingType::EaseOutZeroOne, {0, 0, 0}},
    {EasingType::EaseInOutZeroOne, {0, 1, 1}},
};

TEST(EasingTest, EveryCurveMatchesItsFormulaAtQuarterPoints) {
    ASSERT_EQ(std::size(kKnown), static_cast<std::size_t>(game::kEasingTypeCount));
    for (std::size_t n = 0; n < std::size(kKnown); ++n) {
        const Known& k = kKnown[n];
        ASSERT_EQ(static_cast<std::size_t>(k.type), n) << "the table follows the enumeration";
        const float ts[] = {0.25f, 0.5f, 0.75f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Easing::Evaluate(ts[i], k.type), k.at[i], 2e-6) << "type " << n << " t " << ts[i];
            // The same point of a range other than 0..1: x = 2 + 4t in [2, 6].
            EXPECT_NEAR(Easing::Evaluate(2.0f + 4.0f * ts[i], 2.0f, 6.0f, k.type), k.at[i], 2e-6)
                << "type " << n << " t " << ts[i] << " in [2, 6]";
        }
    }
    EXPECT_EQ(Easing::Evaluate(0.5f, 0.0f, 1.0f, EasingType::EaseInOutQuad), 0.5f);
    EXPECT_EQ(Easing::Evaluate(0.3f, 0.0f, 1.0f, EasingType::EaseInZeroOne), 1.0f);
    EXPECT_EQ(Easing::Evaluate(0.3f, 0.0f, 1.0f, EasingType::EaseOutZeroOne), 0.0f);
}

TEST(EasingTest, BounceTouchesOneAtEveryLandingAndCoversItsLastArc) {
    // The landings of bounce(u) at u = 1, 2 and 2.5 over 2.75: the curve meets 1 from both sides.
    for (float u : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(Easing::Evaluate(u, EasingType::EaseOutBounce), 1.0f, 1e-5) << u;
        EXPECT_NEAR(Easing::Evaluate(std::nextafter(u, 0.0f), EasingType::EaseOutBounce), 1.0f, 1e-5) << u;
    }
    EXPECT_NEAR(Easing::Evaluate(0.95f, EasingType::EaseOutBounce), 0.98453125, 2e-6);
    EXPECT_NEAR(Easing::Evaluate(0.05f, EasingType::EaseInBounce), 0.01546875, 2e-6);
    EXPECT_NEAR(Easing::Evaluate(0.2f, EasingType::EaseOutBounce), 0.3025, 2e-6);
}

bool IsZeroOne(EasingType type) {
    return type == EasingType::EaseInZeroOne || type == EasingType::EaseOutZeroOne ||
           type == EasingType::EaseInOutZeroOne;
}

TEST(EasingTest, CurvesMeetTheirEndpointsJustInsideTheRange) {
    // The curves start near 0 and end near 1, so the clamped edges join them without a
    // visible jump. The expo and elastic curves keep 2^-10 of a gap at their open ends.
    for (EasingType type : AllTypes()) {
        if (IsZeroOne(type)) continue;
        EXPECT_NEAR(Easing::Evaluate(1e-6f, type), 0.0f, 2e-3) << static_cast<int>(type);
        EXPECT_NEAR(Easing::Evaluate(1.0f - 1e-6f, type), 1.0f, 2e-3) << static_cast<int>(type);
    }
    // Within 1e-6 of the end, expo and elastic give exactly 1.
    const float nearEnd = std::nextafter(1.0f, 0.0f);
    for (EasingType type : {EasingType::EaseOutExpo, EasingType::EaseInOutExpo, EasingType::EaseInElastic,
                            EasingType::EaseOutElastic, EasingType::EaseInOutElastic}) {
        EXPECT_EQ(Easing::Evaluate(nearEnd, type), 1.0f) << static_cast<int>(type);
    }
}

TEST(EasingTest, ExpoAndElasticSnapToOneOnlyWithinAMillionthOfTheEnd) {
    const float inside = 1.0f - 5e-7f;  // within 1e-6 of 1: exactly 1
    const float outside = 1.0f - 3e-6f; // just outside: the curve itself
    struct Case {
        EasingType type;
        double atOutside; // the formula at t = outside, in double precision
    };
    const double t = static_cast<double>(outside);
    const double pi = 3.14159265358979323846;
    const Case cases[] = {
        {EasingType::EaseOutExpo, 1.0 - std::pow(2.0, -10.0 * t)},
        {EasingType::EaseInOutExpo, (2.0 - std::pow(2.0, 10.0 - 20.0 * t)) / 2.0},
        {EasingType::EaseInElastic,
         -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * 2.0 * pi / 3.0)},
        {EasingType::EaseOutElastic,
         std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * 2.0 * pi / 3.0) + 1.0},
        {EasingType::EaseInOutElastic,
         std::pow(2.0, 10.0 - 20.0 * t) * std::sin((20.0 * t - 11.125) * 2.0 * pi / 4.5) / 2.0 + 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Easing::Evaluate(inside, c.type), 1.0f) << static_cast<int>(c.type);
        const float y = Easing::Evaluate(outside, c.type);
        EXPECT_NE(y, 1.0f) << static_cast<int>(c.type);
        EXPECT_NEAR(y, c.atOutside, 2e-6) << static_cast<int>(c.type);
    }
    // The other curves take no such step: just inside the end they are the curve itself.
    EXPECT_NEAR(Easing::Evaluate(inside, EasingType::EaseInExpo), std::pow(2.0, -5e-6), 2e-6);
    EXPECT_LT(Easing::Evaluate(inside, EasingType::EaseInExpo), 1.0f);
    EXPECT_LT(Easing::Evaluate(inside, EasingType::Linear), 1.0f);
}

TEST(EasingTest, ZeroOneTypesStepAtStartEndOrMiddle) {
    for (float t : {1e-6f, 0.25f, 0.4999f, 0.5f, 0.75f, 0.999999f}) {
        EXPECT_EQ(Easing::Evaluate(t, EasingType::EaseInZeroOne), 1.0f) << t;
        EXPECT_EQ(Easing::Evaluate(t, EasingType::EaseOutZeroOne), 0.0f) << t;
        EXPECT_EQ(Easing::Evaluate(t, EasingType::EaseInOutZeroOne), t < 0.5f ? 0.0f : 1.0f) << t;
    }
}

TEST(EasingTest, NonOvershootingCurvesRiseMonotonicallyWithinZeroToOne) {
    const EasingType monotone[] = {
        EasingType::Linear,         EasingType::EaseInSin,   EasingType::EaseOutSin,
        EasingType::EaseInOutSin,   EasingType::EaseInQuad,  EasingType::EaseOutQuad,
        EasingType::EaseInOutQuad,  EasingType::EaseInCubic, EasingType::EaseOutCubic,
        EasingType::EaseInOutCubic, EasingType::EaseInQuart, EasingType::EaseOutQuart,
        EasingType::EaseInOutQuart, EasingType::EaseInQuint, EasingType::EaseOutQuint,
        EasingType::EaseInOutQuint, EasingType::EaseInExpo,  EasingType::EaseOutExpo,
        EasingType::EaseInOutExpo,  EasingType::EaseInCirc,  EasingType::EaseOutCirc,
        EasingType::EaseInOutCirc,
    };
    for (EasingType type : monotone) {
        float previous = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float y = Easing::Evaluate(static_cast<float>(i) / 1000.0f, type);
            ASSERT_GE(y, previous) << "type " << static_cast<int>(type) << " at " << i;
            ASSERT_LE(y, 1.0f);
            previous = y;
        }
    }
}

TEST(EasingTest, TypeOutsideTheEnumerationFailsNamingTheArgumentAndValue) {
    for (int32_t bad : {-1, game::kEasingTypeCount, 1000}) {
        try {
            Easing::Evaluate(0.5f, 0.0f, 1.0f, static_cast<EasingType>(bad));
            ADD_FAILURE() << "no error for type " << bad;
        } catch (const engine::ArgumentOutOfRangeError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("type"), std::string::npos) << what;
            EXPECT_NE(what.find(std::to_string(bad)), std::string::npos) << what;
        }
        // The range is tested first: at or beyond its ends the type is not looked at.
        EXPECT_EQ(Easing::Evaluate(-1.0f, 0.0f, 1.0f, static_cast<EasingType>(bad)), 0.0f) << bad;
        EXPECT_EQ(Easing::Evaluate(std::nanf(""), 0.0f, 1.0f, static_cast<EasingType>(bad)), 0.0f) << bad;
        EXPECT_EQ(Easing::Evaluate(2.0f, 0.0f, 1.0f, static_cast<EasingType>(bad)), 1.0f) << bad;
    }
}

} // namespace
