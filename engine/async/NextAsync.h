#pragma once
// NextAsync(event, ct): a Task completed by the next raise of an event, with its
// arguments (none: Task<void>; one: its value; several: a tuple of values).
//
// Its handler is removed when the task completes and when ct is cancelled. The event
// owns the wait through that handler: when the event is destroyed or cleared first,
// the task is cancelled, so an awaiting coroutine always ends.

#include "engine/async/Task.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"

#include <tuple>
#include <type_traits>

namespace engine {
namespace detail {

template <class... Args> struct NextResultOf { using Type = std::tuple<std::decay_t<Args>...>; };
template <> struct NextResultOf<> { using Type = void; };
template <class A> struct NextResultOf<A> { using Type = std::decay_t<A>; };

template <class R> struct NextWait {
    std::shared_ptr<TaskState<R>> out = std::make_shared<TaskState<R>>();
    Subscription handler;
    CancellationTokenRegistration registration;
    bool ended = false;

    void End() {
        ended = true;
        handler.Dispose();
        registration.Dispose();
    }
    void Cancel() {
        if (ended) return;
        End();
        out->TrySetCanceled();
    }
    // The event dropped the handler: nothing is left to remove there.
    void Dropped() {
        if (ended) return;
        ended = true;
        registration.Dispose();
        out->TrySetCanceled();
    }
};

// Held only by the event's handler: its end before the wait's means the event dropped it.
template <class R> struct NextWaitGuard {
    std::shared_ptr<NextWait<R>> wait;
    explicit NextWaitGuard(std::shared_ptr<NextWait<R>> w) : wait(std::move(w)) {}
    NextWaitGuard(const NextWaitGuard&) = delete;
    NextWaitGuard& operator=(const NextWaitGuard&) = delete;
    ~NextWaitGuard() {
        try {
            wait->Dropped();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
};

} // namespace detail

template <class Publisher, class... Args>
Task<typename detail::NextResultOf<Args...>::Type> NextAsync(Event<Publisher, Args...>& event,
                                                             CancellationToken ct = {}) {
    using R = typename detail::NextResultOf<Args...>::Type;
    if (ct.IsCancellationRequested()) return Task<R>::FromCanceled();
    auto wait = std::make_shared<detail::NextWait<R>>();
    auto out = wait->out;
    auto guard = std::make_shared<detail::NextWaitGuard<R>>(wait);
    wait->handler = event.Add([guard](Args... args) {
        auto self = guard->wait; // ending frees this handler
        if (self->ended) return;
        self->End();
        if constexpr (std::is_void_v<R>) {
            self->out->TrySetResult();
        } else {
            self->out->TrySetResult(R(args...));
        }
    });
    if (ct.CanBeCanceled()) {
        std::weak_ptr<detail::NextWait<R>> weak = wait;
        wait->registration = ct.Register([weak] {
            if (auto self = weak.lock()) self->Cancel();
        });
    }
    return Task<R>(out);
}

} // namespace engine
