#pragma once
// Task<T>: coroutines resumed on the main thread. A task starts eagerly (it runs up
// to its first real suspension inside the call), awaiting a completed task continues
// in the same call, and a completion resumes its awaiters inline. Dropping a Task
// neither cancels nor destroys the work; an unobserved fault is logged once.
// Cancellation is an outcome apart from a fault: awaiting it throws OperationCanceled.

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

class Object;

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// Receives faults no one observed (default: Debug::LogException).
void SetUnobservedFaultHandler(std::function<void(std::exception_ptr)> handler);
void ReportUnobservedFault(std::exception_ptr e, const Object* context);

namespace detail {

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
    void AddContinuation(std::coroutine_handle<> h) { _continuations.push_back({h, nullptr}); }
    void AddCallback(std::function<void()> fn);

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
    // The work will never complete (engine teardown): destroys what waits on it.
    void Abandon();

protected:
    void SetStatus(TaskStatus s) { _status = s; }

private:
    struct Continuation {
        std::coroutine_handle<> handle;
        std::function<void()> callback;
    };
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _exception;
    std::vector<Continuation> _continuations;
    bool _observed = false;
    bool _forgotten = false;
    const Object* _forgetContext = nullptr;
    ObjectId _contextId;
    void ReportIfForgotten();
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
        bool await_ready() const noexcept { return !state || state->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> h) { state->AddContinuation(h); }
        auto await_resume() {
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
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<State> _state;
};

namespace detail {

template <class T> class PromiseBase {
public:
    PromiseBase() : _state(std::make_shared<TaskState<T>>()) {}
    ~PromiseBase() {
        // Destroyed before completing (engine teardown): nothing will resume the waiters.
        if (!_state->IsCompleted()) _state->Abandon();
    }
    Task<T> get_return_object() { return Task<T>(_state); }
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
    std::shared_ptr<TaskState<T>> _state;
    std::exception_ptr _pendingException;
    bool _pendingCancel = false;
    friend struct FinalAwaiter;
};

} // namespace detail

template <class T> class Task<T>::promise_type : public detail::PromiseBase<T> {
public:
    template <class U> void return_value(U&& v) { this->_state->StoreResult(T(std::forward<U>(v))); }
};

template <> class Task<void>::promise_type : public detail::PromiseBase<void> {
public:
    void return_void() {}
};

template <class T> inline Task<void> Task<T>::CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    s->TrySetResult();
    return Task<void>(s);
}

// A task completed from outside: by a callback, a scheduler, a test.
template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}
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
};

template <class T> Task<T> Task<T>::WithCancellation(CancellationToken ct) const {
    if (!_state || !ct.CanBeCanceled()) return *this;
    if (_state->IsCompleted()) return *this;
    auto out = std::make_shared<State>();
    if (ct.IsCancellationRequested()) {
        out->TrySetCanceled();
        return Task<T>(out);
    }
    std::weak_ptr<State> weakOut = out;
    auto reg = std::make_shared<CancellationTokenRegistration>(ct.Register([weakOut] {
        if (auto o = weakOut.lock()) o->TrySetCanceled();
    }));
    // The source calls this itself, so a raw pointer is valid; owning it would keep a
    // never-completing source alive through its own callback.
    State* src = _state.get();
    _state->AddCallback([src, out, reg] {
        reg->Dispose();
        src->MarkObserved();
        if (out->IsCompleted()) return;
        if (src->Status() == TaskStatus::Succeeded) {
            if constexpr (std::is_void_v<T>) {
                out->TrySetResult();
            } else {
                out->TrySetResult(src->Value());
            }
        } else if (src->Status() == TaskStatus::Canceled) {
            out->TrySetCanceled();
        } else {
            out->TrySetException(src->Exception());
        }
    });
    return Task<T>(out);
}

// Completes when all complete; the first fault or cancel (in completion order)
// completes it at once, and the other outcomes are ignored. Results in start order.
template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    // The join holds results, not the tasks: each task's callback points at the join,
    // so nothing points back and a task that never completes frees everything.
    struct Join {
        std::shared_ptr<detail::TaskState<std::vector<T>>> out =
            std::make_shared<detail::TaskState<std::vector<T>>>();
        std::vector<std::optional<T>> results;
        std::size_t remaining = 0;
    };
    auto join = std::make_shared<Join>();
    join->results.resize(tasks.size());
    join->remaining = tasks.size();
    auto out = join->out;
    if (tasks.empty()) {
        out->TrySetResult(std::vector<T>{});
        return Task<std::vector<T>>(out);
    }
    for (auto& t : tasks) {
        if (!t.GetState()) throw ArgumentError("WhenAll: a task is not valid");
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        detail::TaskState<T>* s = tasks[i].GetState().get(); // called by the state itself
        tasks[i].GetState()->AddCallback([join, s, i] {
            s->MarkObserved();
            if (join->out->IsCompleted()) return;
            if (s->Status() == TaskStatus::Faulted) {
                join->out->TrySetException(s->Exception());
            } else if (s->Status() == TaskStatus::Canceled) {
                join->out->TrySetCanceled();
            } else {
                join->results[i].emplace(s->Value());
                if (--join->remaining == 0) {
                    std::vector<T> values;
                    values.reserve(join->results.size());
                    for (auto& r : join->results)
                        values.push_back(std::move(*r));
                    join->out->TrySetResult(std::move(values));
                }
            }
        });
    }
    return Task<std::vector<T>>(out);
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

} // namespace engine
