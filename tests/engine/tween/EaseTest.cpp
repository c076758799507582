// Easing curves: values at fixed points, the shape of the whole set, and their use by tweens.

#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// The curves at t = 0.25, 0.5 and 0.75, worked out by hand from their definitions
// (OutBack with overshoot 1.70158).
struct Curve {
    Ease ease;
    const char* name;
    double at[3];
};
// OutQuad at 0.25 is 1 - 0.75² = 0.4375. OutBack at 0.5 is 1 - 2.70158 * 0.125 + 1.70158 * 0.25 =
// 1.0876975, so a curve may pass 1 before it settles there.
const Curve kCurves[] = {
    {Ease::Linear, "Linear", {0.25, 0.5, 0.75}},
    {Ease::OutQuad, "OutQuad", {0.4375, 0.75, 0.9375}},
    {Ease::InOutSine, "InOutSine", {0.1464466094, 0.5, 0.8535533906}},
    {Ease::OutCubic, "OutCubic", {0.578125, 0.875, 0.984375}},
    {Ease::OutBack, "OutBack", {0.8174096875, 1.0876975, 1.0641365625}},
};
constexpr float kQuarters[3] = {0.25f, 0.5f, 0.75f};

TEST(EaseTest, CurvesGiveTheirValuesAtQuarters) {
    for (const Curve& c : kCurves) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(EvaluateEase(c.ease, kQuarters[i]), c.at[i], 1e-6)
                << c.name << " at " << kQuarters[i];
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the eases being numbered from 0 up to Count without gaps; a curve added before
    // Count is then covered without a change here.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0, 1e-6) << i;
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0, 1e-6) << i;
    }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    // Listed by hand, so a new in/out pair has to be added here.
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (const auto& p : pairs) {
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            // An in-curve is its out-curve turned by half a turn. For quad at 0.3: in gives 0.09,
            // out at 0.7 gives 0.91, and 1 - 0.91 is 0.09 again.
            EXPECT_NEAR(EvaluateEase(p[0], t), 1.0f - EvaluateEase(p[1], 1.0f - t), 1e-5)
                << static_cast<int>(p[0]) << " at " << t;
        }
    }
}

TEST(EaseTest, AnEaseOutsideTheSetThrows) {
    EXPECT_THROW(EvaluateEase(static_cast<Ease>(200), 0.5f), ArgumentOutOfRangeError);
    // Count is the first value past the last curve, the nearest one that must be refused.
    EXPECT_THROW(EvaluateEase(Ease::Count, 0.5f), ArgumentOutOfRangeError);
}

TEST_F(TweenTest64, TweensFollowTheirEaseAndDefaultToOutQuad) {
    for (const Curve& c : kCurves) {
        // A new box for each curve: the previous tween is only three quarters through and keeps
        // writing to its own.
        auto box = std::make_shared<Value>();
        FloatTween(box, 2.0f, 1.0f).SetEase(c.ease);
        for (int i = 0; i < 3; ++i) {
            // Sixteen steps are a quarter of the one-second tween, so the three rounds land on the
            // table's 0.25, 0.5 and 0.75. The end value 2 doubles the expected numbers.
            Step(16);
            EXPECT_NEAR(box->v, 2.0 * c.at[i], 1e-5) << c.name << " at " << kQuarters[i];
        }
    }
    auto box = std::make_shared<Value>();
    // No ease is set, so 0.75 at half time can only come from the default; linear would give 0.5.
    FloatTween(box, 1.0f, 1.0f);
    Step(32);
    EXPECT_NEAR(box->v, 0.75, 1e-6) << "OutQuad at 0.5";
}

TEST_F(TweenTest, SetEaseRejectsAnEaseOutsideTheSet) {
    auto box = std::make_shared<Value>();
    Tween t = FloatTween(box, 1.0f, 1.0f);
    // The setter itself must throw, before any step evaluates the curve.
    EXPECT_THROW(t.SetEase(static_cast<Ease>(99)), ArgumentOutOfRangeError);
}

TEST_F(TweenTest64, BackOvershootIsAdjustable) {
    auto plain = std::make_shared<Value>();
    auto none = std::make_shared<Value>();
    FloatTween(plain, 1.0f, 1.0f).SetEase(Ease::OutBack);
    // The second argument replaces the default overshoot. With 0 the curve at 0.75 is 1 - 0.25³ =
    // 0.984375.
    FloatTween(none, 1.0f, 1.0f).SetEase(Ease::OutBack, 0.0f);
    Step(48);
    EXPECT_NEAR(plain->v, 1.0641365625, 1e-6);
    EXPECT_NEAR(none->v, 0.984375, 1e-6); // with no overshoot, out-back is out-cubic
}

} // namespace
