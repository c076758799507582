/*
 * Checks the engine's performance figures against references of known size: a component that
 * sleeps, the kernel's own memory total and a large heap block. Frame timings take two calls:
 * CaptureFrameTimings takes a snapshot, and LatestFrameTimings copies it to the caller's span and
 * returns the number of entries. The first capture merely starts the measuring, so a frame has to
 * run before a second capture has something to give.
 */
#include "engine/platform/SystemStats.h"

#include "engine/core/Kernel.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

using namespace engine;
using namespace engine::platform;

namespace {

using SystemStatsTest = platform_testing::PlatformFixture;

class SlowUpdate : public Behaviour {
public:
    // sleep_for waits at least the given time, which is what lets a test demand 8 ms or more of a
    // frame that runs this.
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(8)); }
};

TEST_F(SystemStatsTest, TheCpuFrameTimeIsTheLoopsMeasuredWorkAndThereIsNoGpuTime) {
    FrameTiming timing[1];
    SystemStats::CaptureFrameTimings(); // starts measuring: nothing measured yet
    EXPECT_EQ(SystemStats::LatestFrameTimings(timing), 0);

    Step();
    SystemStats::CaptureFrameTimings();
    ASSERT_EQ(SystemStats::LatestFrameTimings(timing), 1);
    EXPECT_GT(timing[0].CpuFrameTimeMs, 0.0);
    EXPECT_LT(timing[0].CpuFrameTimeMs, 1000.0);
    EXPECT_EQ(timing[0].GpuFrameTimeMs, 0.0);

    GameObject::Create("slow")->AddComponent<SlowUpdate>();
    Step();
    SystemStats::CaptureFrameTimings();
    ASSERT_EQ(SystemStats::LatestFrameTimings(timing), 1);
    EXPECT_GE(timing[0].CpuFrameTimeMs, 8.0);
    // A span without room gets no entry, even though a captured timing is there.
    EXPECT_EQ(SystemStats::LatestFrameTimings(std::span<FrameTiming>()), 0);
}

TEST_F(SystemStatsTest, ACaptureKeepsItsFrameUntilTheNextCapture) {
    FrameTiming first[1];
    FrameTiming again[1];
    SystemStats::CaptureFrameTimings();
    Step();
    SystemStats::CaptureFrameTimings();
    ASSERT_EQ(SystemStats::LatestFrameTimings(first), 1);
    GameObject::Create("slow")->AddComponent<SlowUpdate>();
    Step(); // a slower frame, not captured yet
    ASSERT_EQ(SystemStats::LatestFrameTimings(again), 1);
    // Exact comparison of doubles is right here, since both reads must give the same stored
    // snapshot.
    EXPECT_EQ(again[0].CpuFrameTimeMs, first[0].CpuFrameTimeMs);
}

TEST(SystemStatsNoEngineTest, WithoutAnEngineThereAreNoTimings) {
    FrameTiming timing[1];
    SystemStats::CaptureFrameTimings();
    EXPECT_EQ(SystemStats::LatestFrameTimings(timing), 0);
}

TEST(SystemStatsMemoryTest, SystemMemoryAgreesWithTheKernelsTotal) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kb = 0;
    // Reads a name and a number per entry and skips the rest of the text up to the newline, where
    // the unit stands, so that the next read starts at a name.
    while (meminfo >> key >> kb) {
        if (key == "MemTotal:") break;
        meminfo.ignore(256, '\n');
    }
    ASSERT_EQ(key, "MemTotal:");
    const double expectedMb = static_cast<double>(kb) / 1024.0;
    // The tolerance is 1 percent plus 1 MB, about 165 MB on a machine with 16384 MB.
    EXPECT_NEAR(SystemStats::SystemMemoryMB(), expectedMb, expectedMb * 0.01 + 1);
    EXPECT_EQ(SystemStats::QualityLevel(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocatorReplaced = true;
#else
constexpr bool kAllocatorReplaced = false;
#endif

TEST(SystemStatsMemoryTest, AllocatedBytesFollowTheAllocator) {
    if (kAllocatorReplaced) GTEST_SKIP() << "the sanitizer's allocator keeps its own figures";
    const int64_t before = SystemStats::TotalAllocatedBytes();
    constexpr std::size_t kBlock = 32 * 1024 * 1024;
    auto block = std::make_unique<char[]>(kBlock);
    block[0] = 1;
    block[kBlock - 1] = 1;
    const int64_t during = SystemStats::TotalAllocatedBytes();
    // The growth may exceed the 32 MiB asked for, since an allocator can add bookkeeping of its
    // own, but it must not be less.
    EXPECT_GE(during - before, static_cast<int64_t>(kBlock));
    block.reset();
    EXPECT_LT(SystemStats::TotalAllocatedBytes(), during);
    EXPECT_GE(SystemStats::TotalUnusedReservedBytes(), 0);
}

} // namespace
