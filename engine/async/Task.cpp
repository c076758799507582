/*
 * Drives a task state from pending to its outcome and reports faults that went unobserved. Waiting
 * frames and callbacks queue on the state. The status is set first, then CompleteAndTakeNext walks
 * the queue, resuming waiters inline and handing back a final frame for the caller to resume. A
 * state that can no longer complete goes through Abandon instead, which destroys the waiting
 * frames. PromiseCore::CancelFromOwner ends a suspended frame early by taking it out of that queue
 * and resuming it as cancelled.
 */
#include "engine/async/Task.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

std::function<void(std::exception_ptr)>& Handler() {
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

} // namespace

// Passing an empty function restores the default, since ReportUnobservedFault then falls through
// to Debug::LogException.
void SetUnobservedFaultHandler(std::function<void(std::exception_ptr)> handler) {
    Handler() = std::move(handler);
}

void ReportUnobservedFault(std::exception_ptr e, const Object* context) {
    if (Handler()) {
        Handler()(e);
    } else {
        Debug::LogException(e, context);
    }
}

namespace detail {

TaskStateBase::~TaskStateBase() {
    if (_inFlight != nullptr) _inFlight->stateGone = true;
    _registration.Dispose();
    // A fault that nobody awaited, forgot or joined is still reported once.
    if (_status == TaskStatus::Faulted && !_observed) ReportUnobservedFault(_exception, nullptr);
    if (!_continuations.empty()) Abandon();
}

void TaskStateBase::AddCallback(std::function<void()> fn) {
    if (IsCompleted()) {
        fn();
        return;
    }
    // Nothing will run the callback now, so it is dropped along with whatever it captured.
    if (_abandoned) return;
    _continuations.push_back({nullptr, std::move(fn), {}, false});
}

void TaskStateBase::AddCallback(std::function<void()> fn, std::weak_ptr<void> alive) {
    if (IsCompleted()) {
        fn();
        return;
    }
    if (_abandoned) return;
    _continuations.push_back({nullptr, std::move(fn), std::move(alive), true});
}

void TaskStateBase::RemoveContinuation(std::coroutine_handle<> h) {
    for (auto it = _continuations.begin(); it != _continuations.end(); ++it) {
        if (it->handle == h) {
            _continuations.erase(it);
            return;
        }
    }
    if (_inFlight == nullptr) return;
    for (auto& c : *_inFlight->list) {
        if (c.handle == h) {
            // Blanked rather than erased, because the walk goes by index. With waiters A, B, C, if
            // resuming A destroys C, B still runs at index 1 and index 2 is skipped, so no handle
            // is returned.
            c.handle = {};
            return;
        }
    }
}

bool TaskStateBase::HasLiveContinuations() const {
    for (const auto& c : _continuations) {
        // A guarded callback whose target has expired does not count as a waiter.
        if (c.handle || (c.callback && (!c.guarded || !c.alive.expired()))) return true;
    }
    return false;
}

bool TaskStateBase::IsOnlyContinuation(std::coroutine_handle<> h) const {
    return _continuations.size() == 1 && _continuations[0].handle == h;
}

bool TaskStateBase::TrySetException(std::exception_ptr e) {
    if (IsCompleted()) return false;
    _exception = e;
    _status = TaskStatus::Faulted;
    CompleteAndResume();
    return true;
}

bool TaskStateBase::TrySetCanceled() {
    if (IsCompleted()) return false;
    _status = TaskStatus::Canceled;
    CompleteAndResume();
    return true;
}

void TaskStateBase::ReportIfForgotten() {
    if (!_forgotten || _status != TaskStatus::Faulted || _observed) return;
    // Set before reporting, so the destructor does not report the same fault again.
    _observed = true;
    // The context may be gone by now: test its id before touching it.
    const Object* ctx = _forgetContext != nullptr && Object::IsAlive(_contextId) ? _forgetContext : nullptr;
    ReportUnobservedFault(_exception, ctx);
}

// The outcome must be set before this call: waiters read it as they run, and a callback added
// meanwhile sees a completed state and runs at once.
std::coroutine_handle<> TaskStateBase::CompleteAndTakeNext() {
    ReportIfForgotten();
    _registration.Dispose();
    auto list = std::move(_continuations);
    _continuations.clear();
    // A resumed frame may destroy another waiter (its entry is blanked) or drop the last
    // holder of this state (the walk then no longer touches it).
    InFlight flight{&list, false};
    _inFlight = &flight;
    std::coroutine_handle<> last;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& c = list[i];
        const bool isLast = i + 1 == list.size();
        if (c.handle) {
            if (isLast) {
                last = c.handle;
            } else {
                auto h = c.handle;
                c.handle = {};
                h.resume();
            }
        } else if (c.callback) {
            auto fn = std::move(c.callback);
            c.callback = nullptr;
            fn();
        }
    }
    if (!flight.stateGone) _inFlight = nullptr;
    return last;
}

void TaskStateBase::CompleteAndResume() {
    if (auto next = CompleteAndTakeNext()) next.resume();
}

void TaskStateBase::ThrowIfFailed() {
    _observed = true;
    if (_status == TaskStatus::Faulted) std::rethrow_exception(_exception);
    if (_status == TaskStatus::Canceled) throw OperationCanceled();
}

void TaskStateBase::Forget(const Object* context) {
    _forgotten = true;
    _forgetContext = context;
    _contextId = context != nullptr ? context->InstanceId() : ObjectId{};
    if (IsCompleted()) ReportIfForgotten();
}

void TaskStateBase::Abandon() {
    // A completed state keeps its outcome and is not marked.
    if (_status == TaskStatus::Pending) _abandoned = true;
    _registration.Dispose();
    // Destroying a frame can call RemoveContinuation on this state through its Suspension, so the
    // loop walks a list that call cannot reach.
    auto list = std::move(_continuations);
    _continuations.clear();
    for (auto& c : list) {
        if (c.handle) c.handle.destroy();
    }
}

bool PromiseCore::CancelFromOwner() {
    if (_cancelTried || _awaiting == nullptr) return false;
    _cancelTried = true;
    // Without this, a later completion would resume the same frame again.
    _awaiting->RemoveContinuation(_handle);
    // Suspension::Resume picks this flag up inside the frame and throws OperationCanceled there.
    _cancelRequested = true;
    _handle.resume(); // may free this promise
    return true;
}

} // namespace detail

} // namespace engine
