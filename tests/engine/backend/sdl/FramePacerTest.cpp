#include "engine/backend/sdl/FramePacer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(FramePacerTest, FramesStartOnSteadyBoundariesAndALateLoopRestartsThem) {
    FramePacer pacer;
    const double p = 1.0 / 60;
    // Each row: when a frame ended, and how long to wait.
    const struct {
        double now, sleep;
    } frames[] = {
        {1.000, 0},                       // the first frame sets the boundaries
        {1.004, p - 0.004},               // a quick frame waits for the next boundary
        {1.000 + p + 0.010, p - 0.010},   // measured from the boundary, not from the last wake-up
        {1.000 + 2 * p + p * 0.5 + p, 0}, // slightly late: no wait, the boundaries keep their phase
        {1.000 + 4 * p - 0.002, 0.002},
        {1.000 + 10 * p, 0},                 // far behind: no catching up ...
        {1.000 + 10 * p + 0.001, p - 0.001}, // ... the boundaries start again from there
    };
    for (std::size_t i = 0; i < std::size(frames); ++i)
        EXPECT_NEAR(pacer.SleepAfterFrame(frames[i].now, 60), frames[i].sleep, 1e-9) << "frame " << i;
}

TEST(FramePacerTest, NoTargetMeansNoWait) {
    FramePacer pacer;
    EXPECT_EQ(pacer.SleepAfterFrame(1.0, 0), 0);
    EXPECT_EQ(pacer.SleepAfterFrame(1.001, 0), 0);
    EXPECT_EQ(pacer.SleepAfterFrame(1.002, -1), 0);
    // A cap set later starts its own boundaries.
    EXPECT_EQ(pacer.SleepAfterFrame(2.0, 30), 0);
    EXPECT_NEAR(pacer.SleepAfterFrame(2.01, 30), 1.0 / 30 - 0.01, 1e-9);
}

} // namespace
