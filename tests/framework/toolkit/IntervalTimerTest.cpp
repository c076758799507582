/*
 * Drives a repeating timer with hand-made ticks and checks its elapsed time, phase and progress.
 * Each wrap takes one interval off the elapsed time and flips the phase; with ping-pong on, an odd
 * phase mirrors the progress. Ticks count only between Start and Stop, and the flag given to Start
 * decides between a fresh run and a resumed one.
 */
#include "framework/toolkit/IntervalTimer.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <limits>

using engine::ArgumentOutOfRangeError;
using framework::IntervalTimer;

namespace {

// Ticks in steps of 0.25 s (exact in binary) until total seconds have passed.
void RunFor(IntervalTimer& timer, float total) {
    for (float done = 0; done < total; done += 0.25f)
        timer.Tick(0.25f);
}

TEST(IntervalTimerTest, PingPongRunsForwardInEvenPhasesAndBackInOddOnes) {
    struct Case {
        float seconds;
        float progress;
        bool odd;
    };
    // At 6 s the elapsed time has reached the interval of 2 exactly three times, and each time it
    // wrapped to zero. The phase is therefore odd with k = 0, mirrored to 9999, which gives
    // 0.9999.
    const Case cases[] = {
        {0.0f, 0.0f, false},    {0.5f, 0.25f, false},
        {1.75f, 0.875f, false}, {2.5f, 0.7499f, true}, // k = 2500, mirrored to 9999 - 2500
        {4.5f, 0.25f, false},   {6.0f, 0.9999f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        IntervalTimer timer(2, true);
        timer.Start(false);
        RunFor(timer, c.seconds);
        EXPECT_NEAR(timer.GetProgress(), c.progress, 1e-6f);
        EXPECT_EQ(timer.IsOddPhase(), c.odd);
    }
}

TEST(IntervalTimerTest, WithoutPingPongThePhaseTogglesButProgressOnlyRises) {
    IntervalTimer timer(2, false);
    timer.Start(true);
    // One wrap leaves 0.5 s of 2 s, so progress is 0.25 although the phase is odd; mirrored it
    // would be 0.7499.
    RunFor(timer, 2.5f);
    EXPECT_TRUE(timer.IsOddPhase());
    EXPECT_NEAR(timer.GetProgress(), 0.25f, 1e-6f);
}

TEST(IntervalTimerTest, ProgressMovesInStepsOfOneTenThousandth) {
    IntervalTimer timer(1, false);
    timer.Start(false);
    timer.Tick(0.00019f); // 1.9 steps: floor to 1
    // The tolerance is far below one step, so an unrounded 0.00019 would fail here.
    EXPECT_NEAR(timer.GetProgress(), 0.0001f, 1e-7f);
}

TEST(IntervalTimerTest, OneLongTickWrapsOncePerInterval) {
    IntervalTimer timer(2, true);
    timer.Start(false);
    // 5 goes to 3 and then to 1, and two flips bring the phase back to even.
    timer.Tick(5); // two and a half intervals
    EXPECT_FALSE(timer.IsOddPhase());
    EXPECT_FLOAT_EQ(timer.Elapsed(), 1.0f);
    EXPECT_NEAR(timer.GetProgress(), 0.5f, 1e-6f);
    timer.Tick(7); // 8 s: wraps three times and stops on the boundary, not past it
    EXPECT_TRUE(timer.IsOddPhase());
    EXPECT_FLOAT_EQ(timer.Elapsed(), 2.0f);
}

TEST(IntervalTimerTest, AWrapThatLandsExactlyOnTheIntervalWaitsForTheNextTick) {
    IntervalTimer timer(1, false);
    timer.Start(false);
    timer.Tick(2); // one wrap leaves elapsed equal to the interval
    EXPECT_TRUE(timer.IsOddPhase());
    EXPECT_FLOAT_EQ(timer.Elapsed(), 1.0f);
    // The pending wrap happens now: 1.25 goes to 0.25 and the phase flips back to even.
    timer.Tick(0.25f);
    EXPECT_FALSE(timer.IsOddPhase());
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.25f);
}

TEST(IntervalTimerTest, StoppedTimersIgnoreTicksAndResumeWhereTheyStood) {
    IntervalTimer timer(2, true);
    timer.Tick(1); // created stopped
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
    EXPECT_FALSE(timer.IsRunning());

    timer.Start(false);
    RunFor(timer, 2.5f);
    timer.Stop();
    // These forty ticks must change neither the 0.5 s left after one wrap nor the odd phase.
    RunFor(timer, 10);
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.5f);
    EXPECT_TRUE(timer.IsOddPhase());

    timer.Start(false); // resumes with the frozen elapsed time and phase
    timer.Tick(0.25f);
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.75f);
    EXPECT_TRUE(timer.IsOddPhase());

    timer.Start(true); // from zero, even phase
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
    EXPECT_FALSE(timer.IsOddPhase());
}

TEST(IntervalTimerTest, IntervalsAndDeltasThatCouldNeverFinishWrappingAreRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {0.0f, -1.0f, inf, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(IntervalTimer(bad, false), ArgumentOutOfRangeError);
    }
    IntervalTimer timer(1, false);
    timer.Start(false);
    timer.Tick(0.5f);
    EXPECT_THROW(timer.Tick(inf), ArgumentOutOfRangeError);
    EXPECT_THROW(timer.Tick(1e30f), ArgumentOutOfRangeError); // subtracting 1 would not change it
    // Both refused ticks leave the timer as the accepted 0.5 s tick left it.
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.5f);
    EXPECT_FALSE(timer.IsOddPhase());
}

} // namespace
