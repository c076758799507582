// Loops: restart and yoyo cycles, infinite loops, and steps that span several cycles.

#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Plays looping tweens to exact frames and compares the value with the one worked out for that
// point of the cycle. Most timing here uses 1/64 s steps, which are exact in binary: 0.5 s is 32
// steps, so a cycle ends on a step and not near one. Yoyo plays every second cycle backward and so
// ends two cycles at the start, while restart begins again from the start value and ends at the
// end value. A hand-set clock covers one step that spans several cycles.
TEST_F(TweenTest64, YoyoReturnsToItsStartAfterTwoCycles) {
    Transform& t = GameObject::Create("arrow")->GetTransform();
    auto c = std::make_shared<Counts>();
    Tween tween = Track(Tweens::LocalMoveX(t, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo), c);
    Step(32);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    Step(16);
    // Back along the same curve: OutQuad at the mirrored time 0.5.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.75f);
    Step(15);
    EXPECT_TRUE(tween.IsActive());
    Step(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(c->completes, 1);
}

TEST_F(TweenTest64, RestartLoopsPlayFromTheStartEachCycle) {
    auto box = std::make_shared<Value>();
    auto c = std::make_shared<Counts>();
    Tween tween = Track(FloatTween(box, 4.0f, 0.25f).SetEase(Ease::Linear).SetLoops(3), c);
    // Duration counts the loops, 3 * 0.25 s, unless it is passed false, which gives one cycle.
    EXPECT_EQ(tween.Duration(), 0.75f);
    EXPECT_EQ(tween.Duration(false), 0.25f);
    Step(8);
    EXPECT_EQ(box->v, 2.0f);
    Step(12); // 0.3125 s: 0.0625 into the second cycle
    // A quarter of the way from 0 to 4. The start is the 0 read at the beginning, not the 4 that
    // the first cycle left in the box.
    EXPECT_EQ(box->v, 1.0f);
    Step(28);
    EXPECT_EQ(box->v, 4.0f);
    EXPECT_EQ(c->completes, 1);
}

// Returns whatever delta the test sets, so that one step can advance a tween by any amount of
// time.
class FixedClock : public Clock {
public:
    float delta = 0;
    float DeltaTime() const override { return delta; }
};

TEST_F(TweenTest, OneStepAcrossSeveralCyclesLandsInTheRightOne) {
    struct Case {
        const char* name;
        LoopType type;
        float expected; // at 0.33 s of 0.1 s cycles: 0.03 into the fourth (a backward one in yoyo)
    };
    FixedClock clock;
    clock.delta = 0.33f;
    for (Case k : {Case{"restart", LoopType::Restart, 0.3f}, Case{"yoyo", LoopType::Yoyo, 0.7f}}) {
        auto box = std::make_shared<Value>();
        FloatTween(box, 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, k.type).SetUpdate(clock);
        Step();
        EXPECT_NEAR(box->v, k.expected, 1e-4) << k.name;
    }
}

TEST_F(TweenTest64, InfiniteYoyoSwingsUntilKilledAndStaysWhereItWas) {
    Transform& t = GameObject::Create("arrow")->GetTransform();
    auto c = std::make_shared<Counts>();
    Tween swing =
        Track(Tweens::LocalMoveX(t, 2.0f, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo), c);
    EXPECT_EQ(swing.Duration(), -1.0f);
    float lo = 1e9f, hi = -1e9f;
    // 30 seconds in steps of 1/64 s, which is 20 swings of 1.5 s.
    for (int i = 0; i < 64 * 30; ++i) {
        Step();
        lo = std::min(lo, t.LocalPosition().x);
        hi = std::max(hi, t.LocalPosition().x);
    }
    EXPECT_TRUE(swing.IsActive());
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 2.0f);
    EXPECT_GT(hi - lo, 1.9f);
    swing.Complete(); // no effect on infinite loops
    EXPECT_TRUE(swing.IsActive());
    const float at = t.LocalPosition().x;
    swing.Kill();
    Step(10);
    EXPECT_EQ(t.LocalPosition().x, at);
    EXPECT_EQ(c->completes, 0);
}

TEST_F(TweenTest, ZeroDurationCannotLoopForeverAndPlaysOnce) {
    auto box = std::make_shared<Value>();
    // The link keeps the separate warning about tweens without a target out of the count below,
    // which expects just the one about looping.
    Tween tween = FloatTween(box, 1.0f, 0.0f).SetLoops(-1).SetLink(*GameObject::Create("holder"));
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(box->v, 1.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

} // namespace
