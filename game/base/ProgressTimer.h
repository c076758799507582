#pragma once
// The game's general-purpose countdown. Start runs the countdown as a task that advances
// once per frame (in the update phase), reports the elapsed fraction to the progress
// callback and calls the completion callback once when the time has run out. A timer
// counts game time (stands still while the game clock is paused) or engine frame time.
//
// Frame by frame: the first step comes one frame after Start, never during it. Each step
// lowers the remaining time by the frame delta; at 0 or below (or NaN) the timer stops
// running and calls the completion callback instead of reporting, so the progress
// callback never sees exactly 1. Otherwise it reports 1 - remaining / duration, with the
// duration given to Start: raising the remaining time lowers the report (below 0 past
// the duration). A duration of 0 or less completes on the first frame without a report.
//
// Cancelling the token stops the countdown at its next wait without calling either
// callback, and IsRunning stays true for good. A holder that waits until IsRunning turns
// false must therefore wait with its own destroy token, never with none, or the wait
// outlives it whenever the timer was cancelled.
//
// An exception thrown by a callback ends the countdown and goes to the task library's
// handler of unobserved faults; after a throwing progress callback IsRunning stays true.
//
// The running countdown keeps the timer alive; holders keep the returned pointer only to
// read IsRunning or to call SetRemainingTime (0 ends the timer on the next frame). Main
// thread only.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

#include <functional>
#include <memory>

namespace game {

class ProgressTimer {
public:
    using ProgressCallback = std::function<void(float)>;
    using CompletedCallback = std::function<void()>;

    // Either callback may be empty.
    static std::shared_ptr<ProgressTimer> Start(float duration, engine::CancellationToken token,
                                                ProgressCallback onProgress, CompletedCallback onCompleted,
                                                bool useGameTime);
    static std::shared_ptr<ProgressTimer> Start(float duration, engine::CancellationToken token,
                                                CompletedCallback onCompleted, bool useGameTime);

    bool IsRunning() const { return _isRunning; }
    float RemainingTime() const { return _remainingTime; }
    // Takes effect at the next step; the duration the fraction is measured against stays.
    void SetRemainingTime(float seconds) { _remainingTime = seconds; }
    bool UseGameTime() const { return _useGameTime; }

    ProgressTimer(const ProgressTimer&) = delete;
    ProgressTimer& operator=(const ProgressTimer&) = delete;

private:
    ProgressTimer(ProgressCallback onProgress, CompletedCallback onCompleted, bool useGameTime);

    // The loop holds `self`, so the timer outlives every holder that drops it early.
    static engine::Task<void> RunAsync(std::shared_ptr<ProgressTimer> self, float duration,
                                       bool isGameTimeUsed, engine::CancellationToken token);

    bool _isRunning = false;
    float _remainingTime = 0.0f;
    bool _useGameTime = true;
    ProgressCallback _onProgress;
    CompletedCallback _onCompleted;
};

} // namespace game
