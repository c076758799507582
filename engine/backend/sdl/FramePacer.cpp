#include "engine/backend/sdl/FramePacer.h"

namespace engine {

double FramePacer::SleepAfterFrame(double now, int fps) {
    if (fps <= 0 || !_started) {
        // Uncapped, or the first frame: the next one starts at once.
        _started = fps > 0;
        _frameStart = now;
        return 0;
    }
    const double period = 1.0 / fps;
    const double next = _frameStart + period;
    if (now < next) {
        _frameStart = next;
        return next - now;
    }
    _frameStart = now - next > period ? now : next;
    return 0;
}

} // namespace engine
