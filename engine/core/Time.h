#pragma once
// Engine time. Nothing reads the wall clock directly: the backend reports the time
// and the player loop samples it once per frame.

#include <cstdint>

namespace engine {

// A delta source sampled once per frame (the game clock implements one too).
class Clock {
public:
    virtual ~Clock() = default;
    virtual float DeltaTime() const = 0;
};

class Time {
public:
    static float DeltaTime();         // frame delta × time scale; the fixed step inside the fixed phase
    static float UnscaledDeltaTime(); // unaffected by the time scale
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static double ScaledTime(); // scaled seconds since start
    static double FixedTime();  // time of the current fixed step
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float s);
    static float MaximumDeltaTime(); // 1/3 s
    static int64_t FrameCount();
    static bool InFixedStep();

    static const Clock& Scaled();
    static const Clock& Unscaled();
    static const Clock& Realtime();

    // Player loop only.
    struct State;
    static State& Internal();
    static void ResetForTests();
};

struct Time::State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float realDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double scaledTime = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    // The frame running now, or the one that ran last; -1 before the first. Waits made
    // between frames belong to it, so a wait made at boot can complete in frame 0.
    int64_t loopFrame = -1;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// Unix seconds from the backend's wall clock (simulated headless).
int64_t UtcNowUnixSeconds();

} // namespace engine
