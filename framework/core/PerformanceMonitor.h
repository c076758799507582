#pragma once
// Samples the engine's frame timings every frame, keeps the last ten CPU frame times, and
// reports frames per second, the latest CPU and GPU frame times and the process's memory
// figures. Its log record is what the mediation manager sends as the periodic performance
// event. Main thread only; the per-frame step allocates nothing.

#include "engine/async/Task.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/SystemStats.h"
#include "framework/core/ManagerLifetime.h"
#include "framework/core/PerformanceStats.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace framework {

class PerformanceMonitor {
public:
    static constexpr std::size_t WindowSize = 10;
    // Keys of the log record, in its order.
    static constexpr std::string_view FpsKey = "fps";
    static constexpr std::string_view CpuFrameTimeKey = "cpu_frame_time_ms";
    static constexpr std::string_view GpuFrameTimeKey = "gpu_frame_time_ms";
    static constexpr std::string_view AverageFrameTimeKey = "average_frame_time_ms";
    static constexpr std::string_view UsedMemoryKey = "used_memory_mb";
    static constexpr std::string_view UnusedMemoryKey = "unused_memory_mb";

    // stats: where the figures come from (null: the engine's).
    explicit PerformanceMonitor(std::unique_ptr<PerformanceStats> stats = nullptr);
    ~PerformanceMonitor();
    PerformanceMonitor(const PerformanceMonitor&) = delete;
    PerformanceMonitor& operator=(const PerformanceMonitor&) = delete;

    // Seeds the window with one 0 and starts sampling once a frame, until the monitor goes.
    void Initialize();
    // One frame's sampling (the routine calls it in each frame's update phase).
    void SampleFrame();

    float CpuFrameTime() const { return _cpuFrameTime; }
    float GpuFrameTime() const { return _gpuFrameTime; }
    float AverageFrameTime() const;
    float FPS() const;
    // Mebibytes: the byte counts in whole kibibytes, divided by 1024.
    float UsedMemory() const;
    float UnusedMemory() const;
    static float ToMebibytes(int64_t bytes);

    // A new record of six entries: FPS, CPU, GPU and average frame times, used and unused memory.
    engine::OrderedMap<std::string, std::string> MakePerformanceLogData() const;

private:
    engine::Task<> SampleEveryFrame();
    void AppendFrameTime(float ms);

    std::unique_ptr<PerformanceStats> _stats;
    float _cpuFrameTime = 0;
    float _gpuFrameTime = 0;
    std::array<engine::platform::FrameTiming, 1> _timingBuffer{};
    // The window of recent CPU frame times, oldest first, as a ring: appending to a full
    // window replaces its oldest item, so sampling never allocates.
    std::array<float, WindowSize> _frameTimes{};
    std::size_t _frameTimesStart = 0;
    std::size_t _frameTimesCount = 0;
    ManagerLifetime _lifetime;
};

} // namespace framework
