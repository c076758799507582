#pragma once
// The one place that decides whether play is paused. Popups raise a pause when
// they open and lower it when they close; every per-frame routine of play takes
// its step from here, so a pause stops all of it at once. The engine's own time
// scale is never touched: tweens, physics and real-time timers go on.

#include "engine/core/Time.h"

namespace game {

class GameClock {
public:
    // counter := max(0, counter ± 1); then the time scale is 0 while the counter is above 0.
    static void SetPause(bool pause);
    static bool IsPaused();
    static void ResetPause();
    // The engine's step of the current callback (the fixed step inside a fixed step) × the time scale.
    static float GetDeltaTime();
    // Sets the scale and leaves the counter alone; the next pause change overwrites it.
    static void SetTimeScale(float scale);
    static float TimeScale();
    static int PauseCount();
    static int FrameCount();

    // The game clock as an engine clock, for waits on game time.
    static const engine::Clock& AsClock();
};

} // namespace game
