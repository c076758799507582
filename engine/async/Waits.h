#pragma once
// Waits on the player loop. A wait never completes in the frame that started it
// (except WaitUntil, whose condition is tested at the call); elapsed time is the
// sum of the clock's deltas from the next frame on. A cancel is noticed at the next
// poll, unless cancelImmediately is set or the token is a destroy token. A wait whose
// task no one holds or awaits any more (its awaiter was cancelled or destroyed) ends at
// the next poll without being tested.

#include "engine/async/Task.h"
#include "engine/core/Time.h"

#include <functional>

namespace engine {

enum class PlayerLoopTiming { Update, EndOfFrame };

Task<> Delay(float seconds, const Clock& clock = Time::Scaled(), CancellationToken ct = {},
             bool cancelImmediately = false);
Task<> Delay(float seconds, CancellationToken ct); // engine time
Task<> DelayFrame(int frames, CancellationToken ct = {});
Task<> NextFrame(CancellationToken ct = {});
Task<> WaitUntil(std::function<bool()> pred, CancellationToken ct = {},
                 PlayerLoopTiming timing = PlayerLoopTiming::Update);
Task<> WaitWhile(std::function<bool()> pred, CancellationToken ct = {});
Task<> WaitForEndOfFrame(CancellationToken ct = {});

// Runs posted work on the main thread, in the update-phase continuations. Thread-safe.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> fn);
    // Starts draining posts on the running engine (waits start it too).
    static void Ensure();
};

} // namespace engine
