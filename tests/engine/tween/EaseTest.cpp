// Easing curves: values against their formulas, written out here, and their use by tweens.

#include "tests/engine/tween/TweenTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kOvershoot = 1.70158;

double Linear(double t) {
    return t;
}
double OutQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}
double InOutSine(double t) {
    return (1 - std::cos(kPi * t)) / 2;
}
double OutCubic(double t) {
    return 1 - std::pow(1 - t, 3);
}
double OutBack(double t) {
    const double u = t - 1;
    return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
}

struct Curve {
    Ease ease;
    const char* name;
    double (*formula)(double);
};
const Curve kCurves[] = {{Ease::Linear, "Linear", Linear},
                         {Ease::OutQuad, "OutQuad", OutQuad},
                         {Ease::InOutSine, "InOutSine", InOutSine},
                         {Ease::OutCubic, "OutCubic", OutCubic},
                         {Ease::OutBack, "OutBack", OutBack}};

TEST(EaseTest, CurvesMatchTheirFormulasAtQuarters) {
    for (const Curve& c : kCurves) {
        for (double t : {0.25, 0.5, 0.75}) {
            EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(t)), c.formula(t), 1e-6)
                << c.name << " at " << t;
        }
    }
    // Spot values, to catch a formula copied wrong on both sides.
    EXPECT_NEAR(EvaluateEase(Ease::OutQuad, 0.25f), 0.4375, 1e-7);
    EXPECT_NEAR(EvaluateEase(Ease::OutCubic, 0.5f), 0.875, 1e-7);
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.75f), 1.0641365625, 1e-6); // above 1: the overshoot
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0, 1e-6) << i;
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0, 1e-6) << i;
    }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (const auto& p : pairs) {
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            EXPECT_NEAR(EvaluateEase(p[0], t), 1.0f - EvaluateEase(p[1], 1.0f - t), 1e-5)
                << static_cast<int>(p[0]) << " at " << t;
        }
    }
}

TEST(EaseTest, AnEaseOutsideTheSetThrows) {
    EXPECT_THROW(EvaluateEase(static_cast<Ease>(200), 0.5f), ArgumentOutOfRangeError);
    EXPECT_THROW(EvaluateEase(Ease::Count, 0.5f), ArgumentOutOfRangeError);
}

TEST_F(TweenTest64, TweensFollowTheirEaseAndDefaultToOutQuad) {
    for (const Curve& c : kCurves) {
        auto box = std::make_shared<Value>();
        FloatTween(box, 2.0f, 1.0f).SetEase(c.ease);
        for (double t : {0.25, 0.5, 0.75}) {
            Step(16);
            EXPECT_NEAR(box->v, 2.0 * c.formula(t), 1e-5) << c.name << " at " << t;
        }
    }
    auto box = std::make_shared<Value>();
    FloatTween(box, 1.0f, 1.0f);
    Step(32);
    EXPECT_NEAR(box->v, OutQuad(0.5), 1e-6);
}

TEST_F(TweenTest, SetEaseRejectsAnEaseOutsideTheSet) {
    auto box = std::make_shared<Value>();
    Tween t = FloatTween(box, 1.0f, 1.0f);
    EXPECT_THROW(t.SetEase(static_cast<Ease>(99)), ArgumentOutOfRangeError);
}

TEST_F(TweenTest64, BackOvershootIsAdjustable) {
    auto plain = std::make_shared<Value>();
    auto none = std::make_shared<Value>();
    FloatTween(plain, 1.0f, 1.0f).SetEase(Ease::OutBack);
    FloatTween(none, 1.0f, 1.0f).SetEase(Ease::OutBack, 0.0f);
    Step(48);
    EXPECT_NEAR(plain->v, OutBack(0.75), 1e-6);
    EXPECT_NEAR(none->v, OutCubic(0.75), 1e-6); // with no overshoot, out-back is out-cubic
}

} // namespace
