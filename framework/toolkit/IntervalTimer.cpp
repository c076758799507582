#include "framework/toolkit/IntervalTimer.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace framework {

IntervalTimer::IntervalTimer(float interval_, bool pingPong_) : interval(interval_), pingPong(pingPong_) {
    if (!(interval_ > 0) || !std::isfinite(interval_))
        throw engine::ArgumentOutOfRangeError("IntervalTimer: the interval must be above 0 seconds");
}

void IntervalTimer::Start(bool reset) {
    if (reset) {
        elapsed = 0;
        isOddPhase = false;
    }
    isRunning = true;
}

void IntervalTimer::Tick(float deltaTime) {
    if (!isRunning) return;
    const float next = elapsed + deltaTime;
    if (!std::isfinite(next) || (next >= interval && next - interval == next)) {
        throw engine::ArgumentOutOfRangeError(
            "IntervalTimer.Tick: the delta time cannot be counted in intervals");
    }
    elapsed = next;
    if (elapsed < interval) return;
    // One toggle per wrap; a wrap that lands exactly on the interval stays there until the next tick.
    do {
        elapsed -= interval;
        isOddPhase = !isOddPhase;
    } while (elapsed > interval);
}

float IntervalTimer::GetProgress() const {
    int64_t k = engine::Mathf::FloorToInt(elapsed / interval * 10000.0f);
    if (pingPong && isOddPhase) k = 9999 - k; // in 64 bits: k may be saturated
    return static_cast<float>(k) * 0.0001f;
}

} // namespace framework
