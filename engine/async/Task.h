#pragma once
// Task<T>: coroutines resumed on the main thread. A task starts eagerly (it runs up
// to its first real suspension inside the call), awaiting a completed task continues
// in the same call, and a completion resumes its awaiters inline. Dropping a Task
// neither cancels nor destroys the work; an unobserved fault is logged once.
// Cancellation is an outcome apart from a fault: awaiting it throws OperationCanceled.
// A member coroutine of a component, and a task bound to one (Component::RunTask),
// end in the component's destroy pass, whatever they await. A task that nothing can complete any more (every
// source of it is gone) releases what awaits it: those frames are destroyed, not leaked. Awaitables of task
// coroutines register through detail::Suspension, so that a frame destroyed or cancelled while suspended is
// taken back from what it awaited.

#include "engine/core/Cancellation.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Object;

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// Receives faults no one observed (default: Debug::LogException).
void SetUnobservedFaultHandler(std::function<void(std::exception_ptr)> handler);
void ReportUnobservedFault(std::exception_ptr e, const Object* context);

namespace detail {

class PromiseCore;

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    TaskStatus Status() const { return _status; }
    bool IsCompleted() const { return _status != TaskStatus::Pending; }
    std::exception_ptr Exception() const { return _exception; }

    // Continuations run inline at completion, in the order added.
    // On an abandoned state, h is released (destroyed) at once: nothing will resume it. The
    // caller must not touch the frame after this call.
    void AddContinuation(std::coroutine_handle<> h) {
        if (_abandoned) {
            h.destroy();
            return;
        }
        _continuations.push_back({h, nullptr, {}, false});
    }
    void AddCallback(std::function<void()> fn);
    // A callback that matters only while `alive` does (it completes what `alive` is).
    void AddCallback(std::function<void()> fn, std::weak_ptr<void> alive);
    // Takes back a continuation that must not be resumed (its frame is cancelled or destroyed).
    void RemoveContinuation(std::coroutine_handle<> h);
    // True when a frame, or a callback whose target still lives, waits on the outcome.
    bool HasLiveContinuations() const;
    // True when h is the only thing waiting on the outcome.
    bool IsOnlyContinuation(std::coroutine_handle<> h) const;
    // True when exactly one frame or callback waits on the outcome.
    bool HasOneContinuation() const { return _continuations.size() == 1; }

    // The tasks a combinator's result is made of (WhenAll, WithCancellation).
    void SetInputs(std::vector<std::weak_ptr<TaskStateBase>> inputs) {
        _inputs = std::make_unique<std::vector<std::weak_ptr<TaskStateBase>>>(std::move(inputs));
    }
    const std::vector<std::weak_ptr<TaskStateBase>>* Inputs() const { return _inputs.get(); }

    // A token registration that completes this state: disposed once it completes or is freed.
    void HoldRegistration(CancellationTokenRegistration r) { _registration = std::move(r); }

    // The coroutine that will complete this state, while its frame exists.
    PromiseCore* Coroutine() const { return _coroutine; }
    // The component a task is bound to (RunTask); a null id when unbound.
    ObjectId Owner() const { return _owner; }
    void SetOwner(ObjectId owner) { _owner = owner; }

    bool TrySetException(std::exception_ptr e);
    bool TrySetCanceled();
    // Completion: returns the last continuation for symmetric transfer (others are resumed inline).
    std::coroutine_handle<> CompleteAndTakeNext();
    // Completes and resumes every continuation inline.
    void CompleteAndResume();

    // Rethrows a fault or a cancellation; marks the outcome observed.
    void ThrowIfFailed();
    void MarkObserved() { _observed = true; }
    // Sets the outcome without resuming anyone (the coroutine's final step resumes).
    void Settle(TaskStatus s, std::exception_ptr e) {
        _status = s;
        _exception = e;
    }
    void Forget(const Object* context);
    // The work will never complete (engine teardown, its every source gone): the state
    // stays pending, the frames waiting on it (now or later) are destroyed and its
    // callbacks dropped.
    void Abandon();
    bool IsAbandoned() const { return _abandoned; }

protected:
    void SetStatus(TaskStatus s) { _status = s; }

private:
    friend class PromiseCore;
    struct Continuation {
        std::coroutine_handle<> handle;
        std::function<void()> callback;
        std::weak_ptr<void> alive;
        bool guarded;
    };
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _exception;
    std::vector<Continuation> _continuations;
    // While completing, the list is walked outside the state: removals blank their entry there.
    struct InFlight {
        std::vector<Continuation>* list;
        bool stateGone;
    };
    InFlight* _inFlight = nullptr;
    bool _abandoned = false;
    bool _observed = false;
    bool _forgotten = false;
    const Object* _forgetContext = nullptr;
    ObjectId _contextId;
    ObjectId _owner;
    PromiseCore* _coroutine = nullptr;
    CancellationTokenRegistration _registration;
    std::unique_ptr<std::vector<std::weak_ptr<TaskStateBase>>> _inputs;
    void ReportIfForgotten();
};

// The part of every task coroutine's promise that the owner and the awaiters see.
class PromiseCore {
public:
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;

    std::coroutine_handle<> Handle() const { return _handle; }
    // The state this frame is suspended on; null while it runs or awaits nothing known.
    TaskStateBase* Awaiting() const { return _awaiting; }
    // The frame's own task (off the hot path: the owner's destroy pass).
    virtual std::shared_ptr<TaskStateBase> SharedSelf() const = 0;

    // Awaiters: the frame suspends on s, and resumes. Resumed answers whether the owner
    // cancelled the wait (the awaiter then throws OperationCanceled).
    void SuspendedOn(TaskStateBase* s) { _awaiting = s; }
    bool Resumed() {
        _awaiting = nullptr;
        const bool canceled = _cancelRequested;
        _cancelRequested = false;
        return canceled;
    }

    // The owner's destroy pass: takes the frame back from what it awaits and resumes it
    // with OperationCanceled. Once per frame; false when it cannot (running, or already tried).
    bool CancelFromOwner();

protected:
    explicit PromiseCore(TaskStateBase& state) : _self(&state) { state._coroutine = this; }
    virtual ~PromiseCore() = default;
    // First thing in the promise's destructor, while its state surely lives.
    void Unlink() { _self->_coroutine = nullptr; }
    void SetHandle(std::coroutine_handle<> h) { _handle = h; }

private:
    TaskStateBase* _self; // the promise's own state, kept alive by the promise
    std::coroutine_handle<> _handle;
    TaskStateBase* _awaiting = nullptr;
    bool _cancelRequested = false;
    bool _cancelTried = false;
};

// One awaiting frame's registration on a state: takes it back if the frame is destroyed
// while suspended, and turns an owner's cancel into OperationCanceled at the resume.
// The awaiter that holds it keeps the state alive.
class Suspension {
public:
    Suspension() = default;
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
    ~Suspension() {
        if (_handle) _state->RemoveContinuation(_handle);
        if (_waiter != nullptr) _waiter->SuspendedOn(nullptr);
    }
    template <class P> void Suspend(TaskStateBase& s, std::coroutine_handle<P> h) {
        _state = &s;
        _handle = h;
        if constexpr (std::is_base_of_v<PromiseCore, P>) {
            _waiter = &h.promise();
            _waiter->SuspendedOn(&s);
        }
        s.AddContinuation(h); // last: it may destroy the frame this lives in
    }
    // First thing in await_resume.
    void Resume() {
        _handle = {};
        if (_waiter == nullptr) return;
        PromiseCore* w = _waiter;
        _waiter = nullptr;
        if (w->Resumed()) throw OperationCanceled();
    }

private:
    TaskStateBase* _state = nullptr;
    std::coroutine_handle<> _handle;
    PromiseCore* _waiter = nullptr;
};

// Binds a pending task to a component: it ends in the component's destroy pass.
void BindToOwner(const std::shared_ptr<TaskStateBase>& state, Component& owner);

// Abandons a state when the last holder of the guard (what would have completed it) goes
// away without completing it.
class AbandonGuard {
public:
    explicit AbandonGuard(std::weak_ptr<TaskStateBase> target) : _target(std::move(target)) {}
    AbandonGuard(const AbandonGuard&) = delete;
    AbandonGuard& operator=(const AbandonGuard&) = delete;
    ~AbandonGuard() {
        if (auto s = _target.lock(); s && !s->IsCompleted()) s->Abandon();
    }

private:
    std::weak_ptr<TaskStateBase> _target;
};

template <class T> class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T v) {
        if (IsCompleted()) return false;
        _value.emplace(std::move(v));
        SetStatus(TaskStatus::Succeeded);
        CompleteAndResume();
        return true;
    }
    void StoreResult(T v) { _value.emplace(std::move(v)); }
    void MarkSucceeded() { SetStatus(TaskStatus::Succeeded); }
    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <> class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        if (IsCompleted()) return false;
        SetStatus(TaskStatus::Succeeded);
        CompleteAndResume();
        return true;
    }
    void MarkSucceeded() { SetStatus(TaskStatus::Succeeded); }
};

template <class T> class PromiseBase;

} // namespace detail

template <class T = void> class [[nodiscard]] Task {
public:
    using State = detail::TaskState<T>;
    class promise_type;

    Task() = default; // an invalid task; awaiting it fails
    explicit Task(std::shared_ptr<State> s) : _state(std::move(s)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Faulted; }
    std::exception_ptr Exception() const { return _state ? _state->Exception() : nullptr; }

    // Detach: a fault goes to the unobserved-fault handler (with the context's name).
    void Forget(const Object* context = nullptr) {
        if (_state) _state->Forget(context);
    }
    // Awaiting the result ends with OperationCanceled as soon as ct is cancelled.
    Task<T> WithCancellation(CancellationToken ct) const;
    // Ends the task in owner's destroy pass (Component::RunTask).
    void BindTo(Component& owner) const {
        if (_state && !_state->IsCompleted()) detail::BindToOwner(_state, owner);
    }

    // The result of a completed task; rethrows its failure. Pending: InvalidOperationError.
    decltype(auto) GetResult() const {
        if (!_state) throw InvalidOperationError("Task is not valid");
        if (!_state->IsCompleted()) throw InvalidOperationError("Task has not completed");
        _state->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) return (_state->Value());
    }

    static Task<T> FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->TrySetException(e);
        return Task<T>(s);
    }
    static Task<T> FromCanceled() {
        auto s = std::make_shared<State>();
        s->TrySetCanceled();
        return Task<T>(s);
    }
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>> static Task<T> FromResult(U v) {
        auto s = std::make_shared<State>();
        s->TrySetResult(std::move(v));
        return Task<T>(s);
    }
    static Task<void> CompletedTask();

    const std::shared_ptr<State>& GetState() const { return _state; }

    struct Awaiter {
        std::shared_ptr<State> state;
        detail::Suspension suspension;
        explicit Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        bool await_ready() const noexcept { return !state || state->IsCompleted(); }
        template <class P> void await_suspend(std::coroutine_handle<P> h) { suspension.Suspend(*state, h); }
        auto await_resume() {
            suspension.Resume();
            if (!state) throw InvalidOperationError("awaited an invalid Task");
            state->ThrowIfFailed();
            // A copy: a task may have several awaiters, and GetResult after them.
            if constexpr (std::is_void_v<T>) {
                return;
            } else if constexpr (std::is_copy_constructible_v<T>) {
                return T(state->Value());
            } else {
                return std::move(state->Value());
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter(_state); }

private:
    std::shared_ptr<State> _state;
};

namespace detail {

template <class T> class PromiseBase : public PromiseCore {
public:
    // The state is made before the core sees it, so the base is given a reference to it.
    PromiseBase() : PromiseBase(std::make_shared<TaskState<T>>()) {}
    // A member coroutine of a component belongs to it: it ends in the component's destroy
    // pass. (The promise is given the coroutine's object and parameters first.)
    template <class Self, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit PromiseBase(Self& self, Args&...) : PromiseBase() {
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) {
            Component& owner = self;
            BindToOwner(_state, owner);
        }
    }
    ~PromiseBase() {
        Unlink();
        // Destroyed before completing (teardown, an owner's pass, a source gone): nothing
        // will resume the waiters.
        if (!_state->IsCompleted()) _state->Abandon();
    }
    Task<T> get_return_object() {
        using P = typename Task<T>::promise_type;
        SetHandle(std::coroutine_handle<P>::from_promise(static_cast<P&>(*this)));
        return Task<T>(_state);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            // Keep the state: destroying the frame releases the promise's reference.
            auto& p = h.promise();
            std::shared_ptr<TaskState<T>> state = p._state;
            if (p._pendingCancel) {
                state->Settle(TaskStatus::Canceled, nullptr);
            } else if (p._pendingException) {
                state->Settle(TaskStatus::Faulted, p._pendingException);
            } else {
                state->Settle(TaskStatus::Succeeded, nullptr);
            }
            std::coroutine_handle<> next = state->CompleteAndTakeNext();
            h.destroy(); // nothing below touches the frame
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    std::shared_ptr<TaskStateBase> SharedSelf() const override { return _state; }

    void unhandled_exception() {
        auto e = std::current_exception();
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceled&) {
            _pendingCancel = true;
        } catch (...) {
            _pendingException = e;
        }
    }

protected:
    explicit PromiseBase(std::shared_ptr<TaskState<T>> state)
        : PromiseCore(*state), _state(std::move(state)) {}
    std::shared_ptr<TaskState<T>> _state;
    std::exception_ptr _pendingException;
    bool _pendingCancel = false;
    friend struct FinalAwaiter;
};

} // namespace detail

template <class T> class Task<T>::promise_type : public detail::PromiseBase<T> {
public:
    using detail::PromiseBase<T>::PromiseBase;
    template <class U> void return_value(U&& v) { this->_state->StoreResult(T(std::forward<U>(v))); }
};

template <> class Task<void>::promise_type : public detail::PromiseBase<void> {
public:
    using detail::PromiseBase<void>::PromiseBase;
    void return_void() {}
};

template <class T> inline Task<void> Task<T>::CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    s->TrySetResult();
    return Task<void>(s);
}

// A task completed from outside: by a callback, a scheduler, a test. Copies complete
// the same task; when the last copy goes without completing it, nothing can, and what
// awaits the task is released (destroyed).
template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource()
        : _state(std::make_shared<detail::TaskState<T>>()),
          _sources(std::make_shared<detail::AbandonGuard>(_state)) {}
    Task<T> GetTask() const { return Task<T>(_state); }
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>> bool TrySetResult(U v) {
        return _state->TrySetResult(std::move(v));
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>> bool TrySetResult() {
        return _state->TrySetResult();
    }
    bool TrySetException(std::exception_ptr e) { return _state->TrySetException(e); }
    bool TrySetCanceled() { return _state->TrySetCanceled(); }
    bool IsCompleted() const { return _state->IsCompleted(); }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
    std::shared_ptr<detail::AbandonGuard> _sources;
};

template <class T> Task<T> Task<T>::WithCancellation(CancellationToken ct) const {
    if (!_state || !ct.CanBeCanceled()) return *this;
    if (_state->IsCompleted()) return *this;
    auto out = std::make_shared<State>();
    if (ct.IsCancellationRequested()) {
        out->TrySetCanceled();
        return Task<T>(out);
    }
    // Only awaiters and Task handles keep the result alive; the token and the source
    // task complete it, and once both are gone unrun, it is abandoned.
    std::weak_ptr<State> weakOut = out;
    auto sources = std::make_shared<detail::AbandonGuard>(weakOut);
    out->HoldRegistration(ct.Register([weakOut, sources] {
        if (auto o = weakOut.lock()) o->TrySetCanceled();
    }));
    // The source calls this itself, so a raw pointer is valid; owning it would keep a
    // never-completing source alive through its own callback.
    State* src = _state.get();
    out->SetInputs({_state});
    _state->AddCallback(
        [src, weakOut, sources] {
            auto o = weakOut.lock();
            if (!o) return; // no one waits for the result: the outcome stays unobserved
            src->MarkObserved();
            if (o->IsCompleted()) return;
            if (src->Status() == TaskStatus::Succeeded) {
                if constexpr (std::is_void_v<T>) {
                    o->TrySetResult();
                } else {
                    o->TrySetResult(src->Value());
                }
            } else if (src->Status() == TaskStatus::Canceled) {
                o->TrySetCanceled();
            } else {
                o->TrySetException(src->Exception());
            }
        },
        weakOut);
    return Task<T>(out);
}

namespace detail {
template <class T> struct WhenAllOf {
    using Type = std::vector<T>;
    using Results = std::vector<std::optional<T>>;
};
template <> struct WhenAllOf<void> {
    using Type = void;
    struct Results {}; // nothing to keep
};
} // namespace detail

// Completes when all complete; the first fault or cancel (in completion order)
// completes it at once, and the other outcomes are ignored. Results in start order
// (none for tasks without a value).
template <class T> Task<typename detail::WhenAllOf<T>::Type> WhenAll(std::vector<Task<T>> tasks) {
    using R = typename detail::WhenAllOf<T>::Type;
    using Out = detail::TaskState<R>;
    // The join holds results, not the tasks: each task's callback points at the join,
    // so nothing points back and a task that never completes frees everything. Only
    // the returned task keeps the result alive; the join abandons it if it goes first.
    struct Join {
        std::weak_ptr<Out> out;
        typename detail::WhenAllOf<T>::Results results;
        std::size_t remaining = 0;
        std::unique_ptr<detail::AbandonGuard> sources;
    };
    auto out = std::make_shared<Out>();
    if (tasks.empty()) {
        if constexpr (std::is_void_v<R>) {
            out->TrySetResult();
        } else {
            out->TrySetResult(R{});
        }
        return Task<R>(out);
    }
    for (auto& t : tasks) {
        if (!t.GetState()) throw ArgumentError("WhenAll: a task is not valid");
    }
    auto join = std::make_shared<Join>();
    join->out = out;
    if constexpr (!std::is_void_v<R>) join->results.resize(tasks.size());
    join->remaining = tasks.size();
    join->sources = std::make_unique<detail::AbandonGuard>(out);
    std::vector<std::weak_ptr<detail::TaskStateBase>> inputs;
    inputs.reserve(tasks.size());
    for (auto& t : tasks)
        inputs.push_back(t.GetState());
    out->SetInputs(std::move(inputs));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        detail::TaskState<T>* s = tasks[i].GetState().get(); // called by the state itself
        tasks[i].GetState()->AddCallback(
            [join, s, i] {
                auto o = join->out.lock();
                if (!o) return;
                s->MarkObserved();
                if (o->IsCompleted()) return;
                if (s->Status() == TaskStatus::Faulted) {
                    o->TrySetException(s->Exception());
                    return;
                }
                if (s->Status() == TaskStatus::Canceled) {
                    o->TrySetCanceled();
                    return;
                }
                if constexpr (std::is_void_v<R>) {
                    (void)i;
                    if (--join->remaining == 0) o->TrySetResult();
                } else {
                    join->results[i].emplace(s->Value());
                    if (--join->remaining == 0) {
                        R values;
                        values.reserve(join->results.size());
                        for (auto& r : join->results)
                            values.push_back(std::move(*r));
                        o->TrySetResult(std::move(values));
                    }
                }
            },
            join->out);
    }
    return Task<R>(out);
}

} // namespace engine
