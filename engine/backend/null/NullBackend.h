#pragma once
// The headless backend: no window, a fixed frame step, and input, pause and focus
// scripted per frame. Time is simulated as frameIndex × dt, so runs repeat exactly.

#include "engine/core/Backend.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class NullBackend final : public Backend {
public:
    explicit NullBackend(double fixedDt = 1.0 / 60);

    bool PollEvents(std::vector<BackendEvent>& out) override;
    double NowSeconds() override { return static_cast<double>(_frame) * _dt; }

    double FrameDelta() const { return _dt; }
    // Events delivered at the start of the given frame (0-based).
    void Schedule(int64_t frame, PointerEvent e);
    void ScheduleControl(int64_t frame, std::string path, Vector2 v);
    void SchedulePause(int64_t frame, bool paused);
    void ScheduleFocus(int64_t frame, bool focused);
    void ScheduleQuit(int64_t frame);

private:
    void Add(int64_t frame, BackendEvent e) { _scheduled[frame].push_back(std::move(e)); }
    double _dt;
    int64_t _frame = 0; // frames polled so far
    std::map<int64_t, std::vector<BackendEvent>> _scheduled;
};

} // namespace engine
