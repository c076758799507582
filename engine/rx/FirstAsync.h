#pragma once
// Observable<T>::FirstAsync: a Task completed by the first (matching) value of a stream.
//
// The wait is owned by its record in the source's subscriber list; the token's callback
// knows it only weakly. So a wait whose source dies is freed with it (after cancelling
// its task), and a cancelled or completed wait leaves nothing registered anywhere.

#include "engine/rx/Observable.h"

namespace engine {
namespace detail {

template <class T> struct FirstWait {
    std::shared_ptr<TaskState<T>> out = std::make_shared<TaskState<T>>();
    std::function<bool(const T&)> predicate;
    Subscription subscription;
    CancellationTokenRegistration registration;
    bool ended = false;

    // Unhooks from the source and the token; the caller then completes the task.
    void End() {
        ended = true;
        subscription.Dispose();
        registration.Dispose();
    }
};

} // namespace detail

template <class T>
Task<T> Observable<T>::FirstAsync(std::function<bool(const T&)> predicate, CancellationToken ct) const {
    auto node = NodeOrThrow();
    if (ct.IsCancellationRequested()) return Task<T>::FromCanceled();
    auto wait = std::make_shared<detail::FirstWait<T>>();
    wait->predicate = std::move(predicate);
    auto out = wait->out;
    Subscription s = node->Subscribe(detail::Observer<T>{[wait](const T& v) {
                                                             if (wait->ended) return;
                                                             if (wait->predicate && !wait->predicate(v))
                                                                 return;
                                                             // Held here: ending may free the record that
                                                             // owns this lambda.
                                                             auto self = wait;
                                                             T value = v;
                                                             self->End();
                                                             self->out->TrySetResult(std::move(value));
                                                         },
                                                         [wait] {
                                                             if (wait->ended) return;
                                                             auto self = wait;
                                                             self->End();
                                                             self->out->TrySetCanceled();
                                                         }});
    if (wait->ended) {
        // Completed while subscribing (a current value, or a completed source).
        s.Dispose();
        return Task<T>(out);
    }
    wait->subscription = s;
    if (ct.CanBeCanceled()) {
        std::weak_ptr<detail::FirstWait<T>> weak = wait;
        wait->registration = ct.Register([weak] {
            auto self = weak.lock();
            if (!self || self->ended) return;
            self->End();
            self->out->TrySetCanceled();
        });
    }
    return Task<T>(out);
}

} // namespace engine
