/*
 * Holds the one time state of the engine and answers queries from it. The state is written through
 * Internal(), and the getters pick between frame and fixed-step values by the inFixedStep flag.
 * The three clocks are stateless views of the same data, so they may be kept by reference.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {

Time::State& S() {
    static Time::State s;
    return s;
}

struct ScaledClock final : Clock {
    float DeltaTime() const override { return Time::DeltaTime(); }
};
struct UnscaledClock final : Clock {
    float DeltaTime() const override { return Time::UnscaledDeltaTime(); }
};
struct RealClock final : Clock {
    // Reads the state directly, so the fixed phase does not replace this delta with the fixed
    // step.
    float DeltaTime() const override { return S().realDeltaTime; }
};

} // namespace

float Time::DeltaTime() {
    return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime;
}
float Time::UnscaledDeltaTime() {
    // Inside a fixed step both deltas are the fixed step, whatever the time scale.
    return S().inFixedStep ? S().fixedDeltaTime : S().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return S().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // A zero or negative step is ignored and the previous one stays.
    if (step > 0) S().fixedDeltaTime = step;
}
double Time::ScaledTime() {
    return S().inFixedStep ? S().fixedTime : S().scaledTime;
}
double Time::FixedTime() {
    return S().fixedTime;
}
double Time::UnscaledTime() {
    // Does not switch to fixedTime inside a fixed step, as ScaledTime does.
    return S().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return S().realtime;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float s) {
    // Negative scales become 0, so time can stop but not run backwards.
    S().timeScale = s < 0 ? 0 : s;
}
float Time::MaximumDeltaTime() {
    return 1.0f / 3.0f;
}
int64_t Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixedStep;
}

const Clock& Time::Scaled() {
    static ScaledClock c;
    return c;
}
const Clock& Time::Unscaled() {
    static UnscaledClock c;
    return c;
}
const Clock& Time::Realtime() {
    static RealClock c;
    return c;
}

Time::State& Time::Internal() {
    return S();
}
void Time::ResetForTests() {
    S() = State{};
}

namespace {
int64_t g_unixBase = -1;
}

int64_t UtcNowUnixSeconds() {
    if (g_unixBase < 0) {
        g_unixBase = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    }
    // Advance with the engine's real time so headless runs see time pass consistently.
    return g_unixBase + static_cast<int64_t>(S().realtime);
}

} // namespace engine
