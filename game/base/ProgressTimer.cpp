#include "game/base/ProgressTimer.h"

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "game/base/GameClock.h"

#include <cmath>
#include <utility>

namespace game {

ProgressTimer::ProgressTimer(ProgressCallback onProgress, CompletedCallback onCompleted, bool useGameTime)
    : _useGameTime(useGameTime), _onProgress(std::move(onProgress)), _onCompleted(std::move(onCompleted)) {}

std::shared_ptr<ProgressTimer> ProgressTimer::Start(float duration, engine::CancellationToken token,
                                                    ProgressCallback onProgress,
                                                    CompletedCallback onCompleted, bool useGameTime) {
    std::shared_ptr<ProgressTimer> timer(
        new ProgressTimer(std::move(onProgress), std::move(onCompleted), useGameTime));
    timer->_isRunning = true;
    // Runs up to its first wait inside this call, so the remaining time is set on return.
    RunAsync(timer, duration, useGameTime, std::move(token)).Forget();
    return timer;
}

std::shared_ptr<ProgressTimer> ProgressTimer::Start(float duration, engine::CancellationToken token,
                                                    CompletedCallback onCompleted, bool useGameTime) {
    return Start(duration, std::move(token), ProgressCallback{}, std::move(onCompleted), useGameTime);
}

namespace {
constexpr float kDoneFraction = 1e-5f;
} // namespace

engine::Task<void> ProgressTimer::RunAsync(std::shared_ptr<ProgressTimer> self, float duration,
                                           bool isGameTimeUsed, engine::CancellationToken token) {
    self->_remainingTime = duration;
    self->_useGameTime = isGameTimeUsed;
    for (;;) {
        // Completes in the next frame's update phase. A cancelled token ends the task here as
        // cancelled, so neither callback runs and IsRunning stays true.
        co_await engine::Delay(0.001f, engine::Time::Scaled(), token);

        const float delta = self->_useGameTime ? GameClock::GetDeltaTime() : engine::Time::DeltaTime();
        self->_remainingTime -= delta;
        // Float steps leave a remainder of a few ulps (sixty steps of 1/60 leave 2e-7 s), which
        // would add a whole frame; after a step that advanced the timer, a remainder below 1e-5
        // of the duration counts as done. A step that advanced nothing (a paused game clock)
        // ends it only at 0 or below.
        const bool tolerated = delta > 0 && self->_remainingTime <= duration * kDoneFraction;
        if (self->_remainingTime <= 0 || tolerated || std::isnan(self->_remainingTime)) {
            self->_isRunning = false;
            if (self->_onCompleted) self->_onCompleted();
            co_return;
        }
        if (self->_onProgress) self->_onProgress(1.0f - self->_remainingTime / duration);
    }
}

} // namespace game
