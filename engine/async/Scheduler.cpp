/*
 * Completes time, frame and condition waits from the engine loop. The free functions build a Wait;
 * Add gives it a task state and puts it in one of two lists, each polled by its own phase
 * callback. A finished wait is only marked done during the walk and is erased after it. Work
 * posted through MainThreadDispatcher sits in one mutex-guarded queue shared by the process and
 * runs before the update waits are polled, so their conditions see its effects in the same frame.
 */
#include "engine/async/Scheduler.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

struct PostQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};

PostQueue& Posts() {
    static PostQueue q;
    return q;
}

} // namespace

AsyncScheduler::AsyncScheduler(Engine& engine) {
    engine.AddPhaseCallback(LoopPhase::UpdateContinuations, [this] {
        DrainPosts();
        Poll(_update);
    });
    engine.AddPhaseCallback(LoopPhase::EndOfFrame, [this] {
        _inEndOfFrame = true;
        Poll(_endOfFrame);
        _inEndOfFrame = false;
    });
}

AsyncScheduler::~AsyncScheduler() {
    // Work posted for this engine dies with it; the next engine starts clean.
    {
        auto& q = Posts();
        std::lock_guard lock(q.mutex);
        q.items.clear();
    }
    // Teardown: nothing will complete these waits, so what awaits them is destroyed.
    for (auto* list : {&_update, &_endOfFrame}) {
        // Walks a local list, so an awaiter whose destruction reaches the scheduler cannot disturb
        // the iteration.
        auto waits = std::move(*list);
        list->clear();
        for (auto& w : waits) {
            // Disposed before Abandon, so a cancellation raised during the teardown no longer
            // reaches this wait.
            w->reg.Dispose();
            if (!w->done) w->state->Abandon();
        }
    }
}

AsyncScheduler& AsyncScheduler::Get() {
    return Engine::Get().Module<AsyncScheduler>();
}

Task<> AsyncScheduler::Add(std::unique_ptr<Wait> w, bool endOfFrame, bool cancelImmediately) {
    // Has to exist before Register below: with a token that is already cancelled the callback runs
    // inside that call and completes this state.
    w->state = std::make_shared<detail::TaskState<void>>();
    w->startFrame = Time::Internal().loopFrame;
    Task<> task(w->state);
    // Stays valid after the unique_ptr moves into a list, since only the pointer moves and not the
    // Wait.
    Wait* raw = w.get();
    if (cancelImmediately || w->ct.IsImmediate()) {
        w->reg = w->ct.Register([raw] {
            if (raw->done) return;
            raw->done = true;
            raw->state->TrySetCanceled();
        });
        if (raw->done) return task; // the token was already cancelled
    }
    (endOfFrame ? _endOfFrame : _update).push_back(std::move(w));
    return task;
}

int AsyncScheduler::PendingCount() const {
    int n = 0;
    for (auto* list : {&_update, &_endOfFrame}) {
        for (auto& w : *list)
            n += w->done ? 0 : 1;
    }
    return n;
}

void AsyncScheduler::Poll(std::vector<std::unique_ptr<Wait>>& list) {
    const int64_t frame = Time::Internal().loopFrame;
    // Waits added while polling are beyond n: they start counting next frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Looked up by index each time because a resumed awaiter may append and reallocate the
        // vector; the Wait itself does not move.
        Wait* w = list[i].get();
        if (w->done) continue;
        if (w->state.use_count() == 1 && !w->state->HasLiveContinuations()) {
            // No one holds the task or waits on it (its awaiter was cancelled or destroyed):
            // the wait ends unpolled, so a condition that captured a gone object is not called.
            w->done = true;
            w->reg.Dispose();
            continue;
        }
        // Tested before the condition or the clock, so a wait that is both cancelled and due in
        // this frame ends as cancelled.
        if (w->ct.IsCancellationRequested()) {
            w->done = true;
            w->reg.Dispose();
            w->state->TrySetCanceled();
            continue;
        }
        bool complete = false;
        if (w->pred) {
            // The end-of-frame list is exempt, which lets WaitForEndOfFrame complete in the frame
            // that called it.
            if (w->startFrame == frame && &list == &_update) continue; // tested at the call
            try {
                complete = w->pred();
            } catch (...) {
                w->done = true;
                w->reg.Dispose();
                w->state->TrySetException(std::current_exception());
                continue;
            }
        } else {
            if (w->startFrame == frame) continue; // never in the frame that started it
            if (w->clock != nullptr) {
                w->elapsed += w->clock->DeltaTime();
                // Summed frame times can land just short of the duration, and the margin saves an
                // extra frame: for a duration of 1, a sum of 0.9999995 completes.
                complete = w->elapsed >= w->duration - 1e-6;
            } else {
                // With framesLeft 2 and a start in frame 10, frame 10 is skipped, frame 11 leaves
                // 1 and frame 12 reaches 0 and completes.
                complete = --w->framesLeft <= 0;
            }
        }
        if (complete) {
            // Marked done before the result is set, since the awaiter resumes inside that call and
            // may cancel the token; the cancel callback then returns at once.
            w->done = true;
            w->reg.Dispose();
            // Resumes the awaiter inline; it may add waits (appended, so the walk is safe).
            w->state->TrySetResult();
        }
    }
    std::erase_if(list, [](const std::unique_ptr<Wait>& w) { return w->done; });
}

void AsyncScheduler::DrainPosts() {
    auto& q = Posts();
    std::deque<std::function<void()>> items;
    {
        std::lock_guard lock(q.mutex);
        // Swapped out so the work runs without the lock: a function that calls Post would
        // otherwise block on the mutex its own thread holds. What it posts waits for the next
        // drain.
        items.swap(q.items);
    }
    for (auto& fn : items) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void MainThreadDispatcher::Post(std::function<void()> fn) {
    auto& q = Posts();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(fn));
}

void MainThreadDispatcher::Ensure() {
    AsyncScheduler::Get();
}

namespace {

Task<> Canceled() {
    return Task<>::FromCanceled();
}

} // namespace

Task<> Delay(float seconds, const Clock& clock, CancellationToken ct, bool cancelImmediately) {
    if (ct.IsCancellationRequested()) return Canceled();
    auto w = std::make_unique<AsyncScheduler::Wait>();
    // Kept as a pointer and read at each poll, so the clock must outlive the wait. A zero or
    // negative duration still completes no earlier than the next frame.
    w->clock = &clock;
    w->duration = seconds;
    w->ct = ct;
    return AsyncScheduler::Get().Add(std::move(w), false, cancelImmediately);
}

Task<> Delay(float seconds, CancellationToken ct) {
    return Delay(seconds, Time::Scaled(), ct, false);
}

Task<> DelayFrame(int frames, CancellationToken ct) {
    if (ct.IsCancellationRequested()) return Canceled();
    auto w = std::make_unique<AsyncScheduler::Wait>();
    // Zero and negative counts act as 1, the shortest wait this path can give.
    w->framesLeft = frames < 1 ? 1 : frames;
    w->ct = ct;
    return AsyncScheduler::Get().Add(std::move(w), false, false);
}

Task<> NextFrame(CancellationToken ct) {
    return DelayFrame(1, ct);
}

Task<> WaitUntil(std::function<bool()> pred, CancellationToken ct, PlayerLoopTiming timing) {
    if (ct.IsCancellationRequested()) return Canceled();
    try {
        // A condition that already holds returns a completed task without touching the scheduler,
        // and one that throws gives a faulted task, just as it would when polled.
        if (pred()) return Task<>::CompletedTask();
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
    auto w = std::make_unique<AsyncScheduler::Wait>();
    w->pred = std::move(pred);
    w->ct = ct;
    return AsyncScheduler::Get().Add(std::move(w), timing == PlayerLoopTiming::EndOfFrame, false);
}

Task<> WaitWhile(std::function<bool()> pred, CancellationToken ct) {
    return WaitUntil([p = std::move(pred)] { return !p(); }, ct);
}

Task<> WaitForEndOfFrame(CancellationToken ct) {
    if (ct.IsCancellationRequested()) return Canceled();
    auto& s = AsyncScheduler::Get();
    auto w = std::make_unique<AsyncScheduler::Wait>();
    w->pred = [] { return true; };
    w->ct = ct;
    return s.Add(std::move(w), true, false);
}

} // namespace engine
