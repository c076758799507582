#pragma once
// Frame timings and memory figures for the performance monitor, as a test sets them: each
// capture takes the next queued timing (none queued: no timing that frame).

#include "framework/core/PerformanceStats.h"

#include <deque>
#include <memory>

namespace sdk_testing {

struct ScriptedStatsState {
    std::deque<engine::platform::FrameTiming> queued;
    bool captured = false;
    engine::platform::FrameTiming current;
    int64_t allocatedBytes = 0;
    int64_t unusedBytes = 0;
    int captures = 0;
};

class ScriptedPerformanceStats final : public framework::PerformanceStats {
public:
    explicit ScriptedPerformanceStats(std::shared_ptr<ScriptedStatsState> state) : _s(std::move(state)) {}

    void CaptureFrameTimings() override {
        ++_s->captures;
        _s->captured = !_s->queued.empty();
        if (_s->captured) {
            _s->current = _s->queued.front();
            _s->queued.pop_front();
        }
    }
    int LatestFrameTimings(std::span<engine::platform::FrameTiming> out) override {
        if (!_s->captured || out.empty()) return 0;
        out[0] = _s->current;
        return 1;
    }
    int64_t TotalAllocatedBytes() override { return _s->allocatedBytes; }
    int64_t TotalUnusedReservedBytes() override { return _s->unusedBytes; }

private:
    std::shared_ptr<ScriptedStatsState> _s;
};

} // namespace sdk_testing
