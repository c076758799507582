#include "game/base/CountdownTimer.h"

#include <gtest/gtest.h>

namespace {

TEST(CountdownTimerTest, ReportsOnceOnReachingZeroAndStaysIdleUntilRearmed) {
    int fired = 0;
    game::CountdownTimer timer([&] { ++fired; });
    timer.Tick(1.0f);
    EXPECT_EQ(fired, 0) << "a new timer is idle";
    EXPECT_EQ(timer.Remaining, 0.0f);

    timer.Remaining = 0.3f;
    timer.Tick(0.1f);
    EXPECT_EQ(fired, 0);
    timer.Tick(0.5f);
    EXPECT_FLOAT_EQ(timer.Remaining, -0.3f);
    EXPECT_EQ(fired, 1);
    timer.Tick(0.5f);
    EXPECT_FLOAT_EQ(timer.Remaining, -0.3f) << "idle timers keep their remaining time";
    EXPECT_EQ(fired, 1);

    timer.Remaining = 1.0f;
    timer.Tick(1.0f);
    EXPECT_EQ(fired, 2) << "reaching exactly zero reports";

    game::CountdownTimer silent;
    silent.Remaining = 0.1f;
    silent.Tick(0.2f);
    EXPECT_FALSE(silent.IsRunning());
}

} // namespace
