/*
 * Measures the wall time of engine frames and reads memory figures from the C library. The frame
 * timing passes through two slots: the recorder overwrites the measured one at each frame's end,
 * and CaptureFrameTimings copies it to the captured one, which LatestFrameTimings reads. A capture
 * must therefore come before a read.
 */
#include "engine/platform/SystemStats.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <malloc.h>
#include <optional>
#include <unistd.h>

namespace engine::platform {
namespace {

// Measures each frame of one engine from its first phase to its last.
class FrameTimeRecorder final : public EngineModule {
public:
    explicit FrameTimeRecorder(Engine& engine) {
        engine.AddPhaseCallback(LoopPhase::EarlyUpdate, [this] { _start = Clock::now(); });
        engine.AddPhaseCallback(LoopPhase::EndOfFrame, [this] {
            // Without a start time the recorder missed this frame's first phase, so the frame is
            // skipped rather than measured in part.
            if (!_start) return;
            const std::chrono::duration<double, std::milli> ms = Clock::now() - *_start;
            _measured = FrameTiming{ms.count(), 0.0};
            _start.reset();
        });
    }

    void Capture() { _captured = _measured; }
    const std::optional<FrameTiming>& Captured() const { return _captured; }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> _start;
    std::optional<FrameTiming> _measured;
    std::optional<FrameTiming> _captured;
};

} // namespace

int SystemStats::SystemMemoryMB() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when it can't tell, which is reported as 0.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying so that a 32-bit long can't overflow: 4194304 pages of 4096 bytes
    // give 16384.
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

int64_t SystemStats::TotalAllocatedBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    // Small blocks from the arenas plus the large ones mapped on their own.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

int64_t SystemStats::TotalUnusedReservedBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<int64_t>(info.fordblks);
}

void SystemStats::CaptureFrameTimings() {
    Engine* engine = Engine::TryGet();
    if (engine == nullptr) return;
    engine->Module<FrameTimeRecorder>().Capture();
}

int SystemStats::LatestFrameTimings(std::span<FrameTiming> out) {
    Engine* engine = Engine::TryGet();
    if (engine == nullptr || out.empty()) return 0;
    const auto& captured = engine->Module<FrameTimeRecorder>().Captured();
    if (!captured) return 0;
    out[0] = *captured;
    return 1;
}

} // namespace engine::platform
