#pragma once
// Handles to asset operations (loads, instantiations, scene loads and unloads). A handle is
// a cheap copy of a shared operation; all copies see the same outcome, and a Release through
// any copy invalidates them all.
//
// An operation completes once, as Succeeded or Failed (a cancellation is a failure whose
// exception is OperationCanceled). At completion its Completed handlers run, then whatever
// awaits it resumes, inline. Awaiting a completed operation continues at once; awaiting a
// failed one throws its exception. A handler added to Completed after completion is called
// at once, inside Add.
//
// Using a handle that was never set or was released throws InvalidOperationError (IsValid
// excepted).

#include "engine/async/Task.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

template <class T> class AsyncOperationHandle;

namespace detail {

// The outcome-independent part of an operation.
class OperationStateBase : public std::enable_shared_from_this<OperationStateBase> {
public:
    OperationStateBase();
    OperationStateBase(const OperationStateBase&) = delete;
    OperationStateBase& operator=(const OperationStateBase&) = delete;
    virtual ~OperationStateBase();

    bool IsDone() const { return _status != AsyncOperationStatus::None; }
    AsyncOperationStatus Status() const { return _status; }
    std::exception_ptr Exception() const { return _exception; }
    bool IsCanceled() const { return _canceled; }
    bool IsReleased() const { return _released; }

    // Completes as failed. Logging is the caller's: it knows the address and the cause.
    void Fail(std::exception_ptr e);
    // Logs one error ("Assets: cannot <context>: <message>") and fails; a cancellation is
    // passed on silently.
    void FailLogged(std::string_view context, std::exception_ptr e);
    // Completes as failed with OperationCanceled; cancellations are never logged.
    void Cancel();

    // The work that completes the operation within the call (WaitForCompletion). It may
    // hand over to a further stage by setting a new one.
    void SetForce(std::function<void()> force);
    // Runs the completion work as far as it goes within the call; true when done.
    bool Force();
    // What Release undoes (a reference count, an instance). Runs at most once.
    void SetRelease(std::function<void()> release) { _release = std::move(release); }
    // Marks the operation released, lets go of its result and runs the release action.
    void Release();

    // Runs fn when the operation completes (at once if it has), after the Completed handlers.
    void WhenDone(std::function<void()> fn);
    // What awaiters of the operation suspend on.
    TaskStateBase& Signal() { return *_signal; }
    // The operation will never complete (its engine shut down): destroys what awaits it.
    void Abandon();

protected:
    void Finish(AsyncOperationStatus status, std::exception_ptr e);
    virtual void InvokeCompleted() = 0;
    virtual void DropResult() = 0;

private:
    AsyncOperationStatus _status = AsyncOperationStatus::None;
    std::exception_ptr _exception;
    bool _canceled = false;
    bool _released = false;
    std::function<void()> _force;
    int _forceStage = 0;
    std::function<void()> _release;
    std::shared_ptr<TaskState<void>> _signal; // resumes awaiters and WhenDone callbacks
};

template <class T> struct ResultSlot { std::optional<T> value; };
template <> struct ResultSlot<void> {};

template <class T> class OperationState final : public OperationStateBase {
public:
    Event<OperationState, const AsyncOperationHandle<T>&> completed;

    template <class U = T>
    requires(!std::is_void_v<U>) void Succeed(U value) {
        if (IsDone()) return;
        _slot.value.emplace(std::move(value));
        Finish(AsyncOperationStatus::Succeeded, nullptr);
    }
    template <class U = T>
    requires std::is_void_v<U>
    void Succeed() {
        if (!IsDone()) Finish(AsyncOperationStatus::Succeeded, nullptr);
    }

    // The result; a default value while pending or after a failure.
    template <class U = T>
    requires(!std::is_void_v<U>) U Result()
    const { return _slot.value ? *_slot.value : U{}; }

protected:
    void InvokeCompleted() override;
    void DropResult() override {
        if constexpr (!std::is_void_v<T>) _slot.value.reset();
    }

private:
    ResultSlot<T> _slot;
};

// Destroys what awaits an operation or a task that can no longer complete, when the last
// holder of the guard (the callback that would have completed it) goes away unrun.
template <class S> struct AbandonIfPending {
    std::weak_ptr<S> target;
    explicit AbandonIfPending(std::weak_ptr<S> t) : target(std::move(t)) {}
    AbandonIfPending(const AbandonIfPending&) = delete;
    AbandonIfPending& operator=(const AbandonIfPending&) = delete;
    ~AbandonIfPending() {
        if (auto s = target.lock()) {
            if constexpr (std::is_base_of_v<OperationStateBase, S>) {
                if (!s->IsDone()) s->Abandon();
            } else {
                if (!s->IsCompleted()) s->Abandon();
            }
        }
    }
};

} // namespace detail

// The Completed event of an operation.
template <class T> class OperationCompletedEvent {
public:
    using Handler = std::function<void(const AsyncOperationHandle<T>&)>;
    explicit OperationCompletedEvent(std::shared_ptr<detail::OperationState<T>> state)
        : _state(std::move(state)) {}

    // After completion the handler runs at once and the returned subscription is empty.
    Subscription Add(Handler fn) const {
        if (_state->IsDone()) {
            fn(AsyncOperationHandle<T>(_state));
            return {};
        }
        return _state->completed.Add(std::move(fn));
    }
    // Skipped once owner is destroyed.
    OwnedSubscription Add(const Object& owner, Handler fn) const {
        if (_state->IsDone()) {
            if (Object::IsAlive(owner.InstanceId())) fn(AsyncOperationHandle<T>(_state));
            return {};
        }
        return _state->completed.Add(owner, std::move(fn));
    }
    void Remove(Subscription s) const { s.Dispose(); }
    int Count() const { return _state->completed.Count(); }

private:
    std::shared_ptr<detail::OperationState<T>> _state;
};

template <class T> class AsyncOperationHandle {
public:
    using ResultType = T;
    using State = detail::OperationState<T>;

    AsyncOperationHandle() = default; // not valid
    explicit AsyncOperationHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr && !_state->IsReleased(); }
    bool IsDone() const { return Checked().IsDone(); }
    AsyncOperationStatus Status() const { return Checked().Status(); }
    // Null (the default value) while pending or after a failure.
    T Result() const requires(!std::is_void_v<T>) { return Checked().Result(); }
    std::exception_ptr OperationException() const { return Checked().Exception(); }

    // Completes the operation within the call, without frames (a pending load is performed
    // now), and returns its result: null after a failure, which is logged as usual.
    T WaitForCompletion() const {
        State& s = Checked();
        if (!s.Force()) {
            throw InvalidOperationError(
                "WaitForCompletion: the operation cannot complete now (its engine shut "
                "down, or it is completing in this very call)");
        }
        if constexpr (!std::is_void_v<T>) return s.Result();
    }

    OperationCompletedEvent<T> Completed() const {
        Checked();
        return OperationCompletedEvent<T>(_state);
    }

    // A task of the outcome, for WhenAll and other task combinators. Each call gives a task of
    // its own. A failure is not reported again as an unobserved fault: the operation already
    // logged it.
    ::engine::Task<T> Task() const;

    struct Awaiter {
        std::shared_ptr<State> state; // null: the handle was not valid when awaited
        detail::Suspension suspension;
        explicit Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        bool await_ready() const noexcept { return !state || state->IsDone(); }
        template <class P> void await_suspend(std::coroutine_handle<P> h) {
            suspension.Suspend(state->Signal(), h);
        }
        T await_resume() {
            suspension.Resume();
            if (!state) throw InvalidOperationError("Awaited an invalid operation handle");
            if (state->Status() == AsyncOperationStatus::Failed) std::rethrow_exception(state->Exception());
            if constexpr (!std::is_void_v<T>) return state->Result();
        }
    };
    // Resumes when the operation completes: in the update-phase continuations for a pending
    // load, at once when it is already done. A release after the await began does not
    // change what the awaiter gets: the operation's outcome.
    Awaiter operator co_await() const { return Awaiter(IsValid() ? _state : nullptr); }

    // Engine-internal.
    const std::shared_ptr<State>& GetState() const { return _state; }

    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
        return a._state == b._state;
    }

private:
    State& Checked() const {
        if (_state == nullptr)
            throw InvalidOperationError("Attempted to use an operation handle that was never set");
        if (_state->IsReleased()) throw InvalidOperationError("Attempted to use a released operation handle");
        return *_state;
    }

    std::shared_ptr<State> _state;
};

template <class T> void detail::OperationState<T>::InvokeCompleted() {
    if (completed.Count() == 0) return;
    AsyncOperationHandle<T> handle(std::static_pointer_cast<OperationState<T>>(shared_from_this()));
    try {
        completed.Invoke(handle);
    } catch (const std::exception& e) {
        // A handler's failure must not keep the awaiters from resuming.
        Debug::LogException(e);
    }
    completed.Clear();
}

template <class T>::engine::Task<T> AsyncOperationHandle<T>::Task() const {
    State& s = Checked();
    auto out = std::make_shared<detail::TaskState<T>>();
    out->MarkObserved();
    auto guard = std::make_shared<detail::AbandonIfPending<detail::TaskState<T>>>(out);
    std::weak_ptr<State> weak = _state;
    s.WhenDone([weak, out, guard] {
        auto op = weak.lock();
        if (!op) return;
        if (op->Status() == AsyncOperationStatus::Succeeded) {
            if constexpr (std::is_void_v<T>) {
                out->TrySetResult();
            } else {
                out->TrySetResult(op->Result());
            }
        } else if (op->IsCanceled()) {
            out->TrySetCanceled();
        } else {
            out->TrySetException(op->Exception());
        }
    });
    return ::engine::Task<T>(out);
}

} // namespace engine
