#pragma once
// Where the performance monitor reads the engine's frame timings and memory figures. The
// default reads the engine's system statistics; tests put in a scripted source.

#include "engine/platform/SystemStats.h"

#include <cstdint>
#include <span>

namespace framework {

class PerformanceStats {
public:
    virtual ~PerformanceStats() = default;
    virtual void CaptureFrameTimings() = 0;
    // Writes the latest timing into out[0]: 1, or 0 when there is none.
    virtual int LatestFrameTimings(std::span<engine::platform::FrameTiming> out) = 0;
    virtual int64_t TotalAllocatedBytes() = 0;
    virtual int64_t TotalUnusedReservedBytes() = 0;
};

class EnginePerformanceStats final : public PerformanceStats {
public:
    void CaptureFrameTimings() override { engine::platform::SystemStats::CaptureFrameTimings(); }
    int LatestFrameTimings(std::span<engine::platform::FrameTiming> out) override {
        return engine::platform::SystemStats::LatestFrameTimings(out);
    }
    int64_t TotalAllocatedBytes() override { return engine::platform::SystemStats::TotalAllocatedBytes(); }
    int64_t TotalUnusedReservedBytes() override {
        return engine::platform::SystemStats::TotalUnusedReservedBytes();
    }
};

} // namespace framework
