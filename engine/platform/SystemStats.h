#pragma once
// Figures about the running process and the device: frame timings, memory, the quality
// level. The CPU frame time is the loop's own measured work per frame; there is no GPU
// timing (GpuFrameTimeMs is 0). Memory comes from the allocator (mallinfo2) and the system
// memory from sysconf. Main thread only.

#include <cstdint>
#include <span>

namespace engine::platform {

struct FrameTiming {
    double CpuFrameTimeMs = 0; // from the start of the frame's first phase to the end of its last
    double GpuFrameTimeMs = 0;
};

class SystemStats {
public:
    static int SystemMemoryMB();
    static int QualityLevel() { return 0; }
    // Bytes handed out by the allocator, and bytes it holds but has not handed out.
    static int64_t TotalAllocatedBytes();
    static int64_t TotalUnusedReservedBytes();

    // Takes the latest measured frame for LatestFrameTimings. The first call on an engine
    // starts the measuring, so timings exist from the frame after it.
    static void CaptureFrameTimings();
    // Writes the captured timing into out[0]: 1, or 0 when none was captured (or out is empty).
    static int LatestFrameTimings(std::span<FrameTiming> out);
};

} // namespace engine::platform
