/*
 * Replays scripted events by frame number: the Schedule methods file events in a map, and each
 * PollEvents call hands out one frame's entry and moves the simulated clock on.
 */
#include "engine/backend/null/NullBackend.h"

#include "engine/core/Errors.h"

namespace engine {

NullBackend::NullBackend(double fixedDt) : _dt(fixedDt) {
    // The negated test refuses NaN as well as zero and negatives.
    if (!(fixedDt > 0)) throw ArgumentOutOfRangeError("NullBackend: the frame step must be positive");
}

bool NullBackend::PollEvents(std::vector<BackendEvent>& out) {
    // The count moves on before the events go out, so NowSeconds already reads one step while
    // frame 0 runs. Events scheduled for a frame already polled are never delivered.
    const int64_t frame = _frame++;
    auto it = _scheduled.find(frame);
    bool quit = false;
    if (it != _scheduled.end()) {
        for (auto& e : it->second) {
            // A quit does not cut the frame short: its other events are still delivered in the
            // order they were scheduled.
            if (e.Type == BackendEvent::Kind::Quit) quit = true;
            out.push_back(std::move(e));
        }
        _scheduled.erase(it);
    }
    return !quit;
}

void NullBackend::Schedule(int64_t frame, PointerEvent e) {
    BackendEvent ev;
    ev.Type = BackendEvent::Kind::Pointer;
    ev.Pointer = e;
    Add(frame, std::move(ev));
}

void NullBackend::ScheduleControl(int64_t frame, std::string path, Vector2 v) {
    BackendEvent ev;
    ev.Type = BackendEvent::Kind::Control;
    ev.ControlPath = std::move(path);
    ev.ControlValue = v;
    Add(frame, std::move(ev));
}

void NullBackend::SchedulePause(int64_t frame, bool paused) {
    BackendEvent ev;
    ev.Type = BackendEvent::Kind::Pause;
    ev.Flag = paused;
    Add(frame, std::move(ev));
}

void NullBackend::ScheduleFocus(int64_t frame, bool focused) {
    BackendEvent ev;
    ev.Type = BackendEvent::Kind::Focus;
    ev.Flag = focused;
    Add(frame, std::move(ev));
}

void NullBackend::ScheduleQuit(int64_t frame) {
    BackendEvent ev;
    ev.Type = BackendEvent::Kind::Quit;
    Add(frame, std::move(ev));
}

} // namespace engine
