/*
 * Checks the frame-time average, the frame rate derived from it, the memory figures and the log
 * record of the performance monitor. Timings queued through Report are picked up as frames are
 * stepped, whereas the memory figures are set straight on the shared state and read when asked
 * for. Initialize must come before the frames are stepped, or there is no seed and no averaging to
 * observe.
 */
#include "framework/core/PerformanceMonitor.h"

#include "tests/framework/core/ScriptedPerformanceStats.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;
using framework::PerformanceMonitor;

namespace {

class PerformanceMonitorTest : public sdk_testing::SdkFixture {
protected:
    PerformanceMonitorTest()
        : stats(std::make_shared<sdk_testing::ScriptedStatsState>()),
          monitor(std::make_unique<sdk_testing::ScriptedPerformanceStats>(stats)) {}

    void Report(double cpuMs, double gpuMs = 0) { stats->queued.push_back({cpuMs, gpuMs}); }

    // Must stay above monitor: members are initialised in declaration order, and the monitor's
    // source is built from this pointer.
    std::shared_ptr<sdk_testing::ScriptedStatsState> stats;
    PerformanceMonitor monitor;
};

TEST_F(PerformanceMonitorTest, TheSeedCountsUntilTenFramesAreReported) {
    monitor.Initialize();
    EXPECT_EQ(monitor.AverageFrameTime(), 0.0f);
    EXPECT_EQ(monitor.FPS(), 0.0f);

    Report(20, 4);
    Step();
    EXPECT_EQ(monitor.CpuFrameTime(), 20.0f);
    EXPECT_EQ(monitor.GpuFrameTime(), 4.0f);
    // The seed of 0 counts as a frame: (0 + 20) / 2 = 10 ms, and 1000 / 10 gives 100 frames per
    // second.
    EXPECT_EQ(monitor.AverageFrameTime(), 10.0f);
    EXPECT_EQ(monitor.FPS(), 100.0f);

    for (int i = 0; i < 10; ++i)
        Report(16);
    Step(10);
    // Ten new timings have pushed out both the seed and the 20, leaving a plain 16 ms; 1000 / 16 =
    // 62.5.
    EXPECT_EQ(monitor.AverageFrameTime(), 16.0f);
    EXPECT_EQ(monitor.FPS(), 62.5f);
}

TEST_F(PerformanceMonitorTest, FramesWithoutATimingChangeNothing) {
    monitor.Initialize();
    Step(5);
    // The source is asked on each frame even when it has nothing to give, so the unchanged figures
    // below are not due to a monitor that never ran.
    EXPECT_GE(stats->captures, 5);
    EXPECT_EQ(monitor.CpuFrameTime(), 0.0f);
    EXPECT_EQ(monitor.AverageFrameTime(), 0.0f);
    EXPECT_EQ(monitor.FPS(), 0.0f);
    Report(30);
    Step(3); // one timing among frames without
    // (0 + 30) / 2 = 15: the frames without a timing are left out of the average, not counted as
    // zeros.
    EXPECT_EQ(monitor.AverageFrameTime(), 15.0f);
}

TEST_F(PerformanceMonitorTest, MemoryIsCountedInWholeKibibytes) {
    struct Case {
        int64_t bytes;
        float mebibytes;
    };
    // Bytes are first cut to whole KiB and then divided by 1024. So 1048575 bytes give 1023 KiB,
    // or 0.9990234375, and 1023 bytes give 0. The last case, 2^40 bytes, would overflow a 32-bit
    // byte count.
    const Case cases[] = {{1610612736, 1536.0f},
                          {1048575, 0.9990234375f},
                          {1023, 0.0f},
                          {0, 0.0f},
                          {int64_t{1} << 40, 1048576.0f}};
    for (const Case& c : cases) {
        stats->allocatedBytes = c.bytes;
        stats->unusedBytes = c.bytes;
        EXPECT_EQ(monitor.UsedMemory(), c.mebibytes) << c.bytes;
        EXPECT_EQ(monitor.UnusedMemory(), c.mebibytes) << c.bytes;
    }
}

TEST_F(PerformanceMonitorTest, TheLogRecordHoldsSixFiguresInOrder) {
    monitor.Initialize();
    Report(20, 2.5);
    Step();
    stats->allocatedBytes = 1610612736;
    stats->unusedBytes = 1048575;
    const auto data = monitor.MakePerformanceLogData();
    EXPECT_EQ(data.Keys(),
              std::vector<std::string>({"fps", "cpu_frame_time_ms", "gpu_frame_time_ms",
                                        "average_frame_time_ms", "used_memory_mb", "unused_memory_mb"}));
    // Numbers are written in short form: no trailing zeros, and 0.9990234375 is rounded to eight
    // significant digits.
    EXPECT_EQ(data.Values(), std::vector<std::string>({"100", "20", "2.5", "10", "1536", "0.99902344"}));
}

TEST_F(PerformanceMonitorTest, TheEngineStatisticsAreTheDefaultSource) {
    PerformanceMonitor real;
    real.Initialize();
    Step(5);
    // The engine measures each frame's work; it reports no GPU time.
    EXPECT_GT(real.AverageFrameTime(), 0.0f);
    EXPECT_EQ(real.GpuFrameTime(), 0.0f);
}

} // namespace
