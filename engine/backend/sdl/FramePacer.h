#pragma once
// Caps the frame rate: after a frame is shown, how long to wait so that frames
// start on steady boundaries of 1/fps. Under a working VSync the present already
// waited and nothing more is needed; where VSync is absent or faster than the
// target, this keeps the loop at the target. Pure arithmetic on a clock in seconds.

namespace engine {

class FramePacer {
public:
    // Seconds to sleep after a frame that ended at now, for a target of fps frames a
    // second (<= 0: no cap). The first frame sets the boundaries; a loop that fell
    // behind by more than a frame restarts them from now instead of rushing to catch up.
    double SleepAfterFrame(double now, int fps);

private:
    bool _started = false;
    double _frameStart = 0; // the boundary the frame that is running started at
};

} // namespace engine
