#pragma once
// Observable<T>: the read-only stream interface, and Stream<T>, the value handle that
// operators return. Delivery is synchronous, in subscription order.
//
// Ownership. Every stream is backed by a shared node (detail::Node<T>):
// - A Subject or ReactiveProperty owns the node that holds its subscribers and its
//   value. Chains share that node, never the front object, so a chain may outlive the
//   property it was built on. Destroying or disposing the source completes its
//   subscribers and ends their subscriptions; subscribing to the chain afterwards just
//   completes.
// - An operator (Where, Select, ...) returns a Stream<T>: a copyable handle to an
//   operator node that shares its upstream node. Building a chain allocates; nothing
//   is owned by the caller but the Stream value, which may be dropped at once.
// - Subscribing walks the chain once and leaves one record in the source's subscriber
//   list. That record owns the chain's per-subscription state (Skip counters, the last
//   value of DistinctUntilChanged), so each subscription has its own, and delivery
//   through it allocates nothing.
// - Subscribe(owner, fn) ends with the owner component: it is disposed in the owner's
//   destroy pass and never delivers to a destroyed owner. The bare Subscribe(fn)
//   returns a plain Subscription that holds the subscription: dropping its last copy
//   unsubscribes. Keep it, or bind it with AddTo(component) or a CompositeDisposable;
//   SubscribeForProcess(fn) names one that lives as long as the process.
// - FirstAsync awaits the first value (or the first matching a predicate); its
//   subscription ends when it completes, when its token is cancelled, and when the
//   source completes first (the task is then cancelled).
//
// Exceptions thrown by a subscriber propagate to whoever published.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Subscription.h"
#include "engine/rx/Unit.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T> class Stream;

namespace detail {

template <class T> struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted; // may be empty
};

// What a stream is made of: a source of subscriptions, shared by every chain on it.
template <class T> class Node {
public:
    virtual ~Node() = default;
    virtual Subscription Subscribe(Observer<T> observer) = 0;
};

// Returned when a subscription ends before Subscribe returns (a completed source).
inline Subscription EndedSubscription() {
    Subscription s([] {});
    s.Dispose();
    return s;
}

template <class T, class U, class F>
using SelectResult =
    std::conditional_t<std::is_void_v<U>, std::decay_t<std::invoke_result_t<F&, const T&>>, U>;

} // namespace detail

template <class T> class Observable {
public:
    using ValueType = T;
    virtual ~Observable() = default;

    Subscription Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(std::move(onNext), nullptr);
    }
    // onCompleted runs once, when the source completes or is disposed (not on Dispose of
    // the subscription).
    Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const;
    Subscription Subscribe(std::function<void()> onNext) const requires std::same_as<T, Unit> {
        if (!onNext) throw ArgumentError("Subscribe: onNext is empty");
        return Subscribe([fn = std::move(onNext)](const Unit&) { fn(); }, nullptr);
    }

    // A subscription that lives as long as the process (or the source): nothing ends it early.
    void SubscribeForProcess(std::function<void(const T&)> onNext) const {
        Subscribe(std::move(onNext), nullptr).KeepForProcess();
    }

    // Ends with owner (see above); the handle is needed only to end it sooner.
    OwnedSubscription Subscribe(Component& owner, std::function<void(const T&)> onNext) const {
        return Subscribe(owner, std::move(onNext), nullptr);
    }
    OwnedSubscription Subscribe(Component& owner, std::function<void(const T&)> onNext,
                                std::function<void()> onCompleted) const;
    OwnedSubscription Subscribe(Component& owner,
                                std::function<void()> onNext) const requires std::same_as<T, Unit> {
        if (!onNext) throw ArgumentError("Subscribe: onNext is empty");
        return Subscribe(
            owner, [fn = std::move(onNext)](const Unit&) { fn(); }, nullptr);
    }

    // The next value delivered (a property's current value included). Cancelled when ct
    // is, or when the source completes first.
    Task<T> FirstAsync(CancellationToken ct = {}) const { return FirstAsync(nullptr, std::move(ct)); }
    // The first value for which predicate is true (every value when it is empty).
    Task<T> FirstAsync(std::function<bool(const T&)> predicate, CancellationToken ct = {}) const;

    Stream<T> Where(std::function<bool(const T&)> predicate) const;
    // Select(f) takes the result type from f; Select<U>(f) converts it to U.
    template <class U = void, class F> Stream<detail::SelectResult<T, U, F>> Select(F selector) const;
    // Drops the first count values of each subscription.
    Stream<T> Skip(int count) const;
    // Delivers the first count values of each subscription, then completes it.
    Stream<T> Take(int count) const;
    Stream<T> First() const { return Take(1); }
    // Drops a value equal to the one delivered before it (NaN equals NaN).
    Stream<T> DistinctUntilChanged() const;
    // Every value of every source; completes when all sources have completed.
    static Stream<T> Merge(std::vector<Observable<T>*> sources);

protected:
    Observable() = default;
    Observable(const Observable&) = default;
    Observable& operator=(const Observable&) = default;

    // The shared node chains hold; null only in an empty Stream.
    virtual std::shared_ptr<detail::Node<T>> GetNode() const = 0;
    std::shared_ptr<detail::Node<T>> NodeOrThrow() const {
        auto node = GetNode();
        if (!node) throw NullReferenceError("The stream is empty");
        return node;
    }
};

// A stream built by an operator (or by ObservableEx). Copying it shares the chain.
template <class T> class Stream final : public Observable<T> {
public:
    Stream() = default;
    explicit Stream(std::shared_ptr<detail::Node<T>> node) : _node(std::move(node)) {}

    // False for a default-constructed stream, whose Subscribe throws.
    bool IsValid() const { return _node != nullptr; }

protected:
    std::shared_ptr<detail::Node<T>> GetNode() const override { return _node; }

private:
    std::shared_ptr<detail::Node<T>> _node;
};

template <class T>
Subscription Observable<T>::Subscribe(std::function<void(const T&)> onNext,
                                      std::function<void()> onCompleted) const {
    if (!onNext) throw ArgumentError("Subscribe: onNext is empty");
    // A local reference: a subscriber may destroy the front object during delivery.
    auto node = NodeOrThrow();
    return node->Subscribe(detail::Observer<T>{std::move(onNext), std::move(onCompleted)});
}

template <class T>
OwnedSubscription Observable<T>::Subscribe(Component& owner, std::function<void(const T&)> onNext,
                                           std::function<void()> onCompleted) const {
    if (!onNext) throw ArgumentError("Subscribe: onNext is empty");
    const ObjectId id = owner.InstanceId();
    std::function<void()> completed;
    if (onCompleted) {
        completed = [id, fn = std::move(onCompleted)] {
            if (Object::IsAlive(id)) fn();
        };
    }
    Subscription s = Subscribe(
        [id, fn = std::move(onNext)](const T& v) {
            if (Object::IsAlive(id)) fn(v);
        },
        std::move(completed));
    s.AddTo(owner);
    return OwnedSubscription(std::move(s));
}

} // namespace engine

#include "engine/rx/FirstAsync.h"
#include "engine/rx/Operators.h"
