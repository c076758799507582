/*
 * Turns each operator call into a node that does no work until someone subscribes. Subscribe then
 * climbs the chain: each node wraps the observer it was given and hands the wrapper to its
 * upstream, so values later come back down through nested lambdas. Where, Select, Skip and
 * DistinctUntilChanged return the upstream's handle and pass completion through untouched. Take
 * and Merge can end a subscription themselves, so they keep a shared state that is owned by the
 * source's records and knows its handle only weakly.
 */
#pragma once
// The operator nodes behind Observable<T>'s Where, Select, Skip, Take,
// DistinctUntilChanged and Merge. Each node shares its upstream node; what a single
// subscription needs lives in the lambda it leaves in the source's subscriber list.

#include "engine/rx/Equal.h"
#include "engine/rx/Observable.h"

#include <optional>
#include <string>

namespace engine {
namespace detail {

template <class T> class WhereNode final : public Node<T> {
public:
    using Predicate = std::function<bool(const T&)>;
    WhereNode(std::shared_ptr<Node<T>> up, Predicate p)
        : _up(std::move(up)), _predicate(std::make_shared<const Predicate>(std::move(p))) {}

    Subscription Subscribe(Observer<T> o) override {
        // The lambda captures the shared predicate and not the node, so it keeps working after the
        // Stream and its nodes are dropped.
        return _up->Subscribe(Observer<T>{[p = _predicate, next = std::move(o.onNext)](const T& v) {
                                              if ((*p)(v)) next(v);
                                          },
                                          std::move(o.onCompleted)});
    }

private:
    std::shared_ptr<Node<T>> _up;
    // One predicate for every subscription of the chain, as written by the caller.
    std::shared_ptr<const Predicate> _predicate;
};

template <class T, class U> class SelectNode final : public Node<U> {
public:
    using Selector = std::function<U(const T&)>;
    SelectNode(std::shared_ptr<Node<T>> up, Selector s)
        : _up(std::move(up)), _selector(std::make_shared<const Selector>(std::move(s))) {}

    Subscription Subscribe(Observer<U> o) override {
        // The selector runs once per value for each subscription. Its result is a temporary that
        // lives until next returns, so a subscriber that needs it longer must copy it.
        return _up->Subscribe(
            Observer<T>{[s = _selector, next = std::move(o.onNext)](const T& v) { next((*s)(v)); },
                        std::move(o.onCompleted)});
    }

private:
    std::shared_ptr<Node<T>> _up;
    std::shared_ptr<const Selector> _selector;
};

template <class T> class SkipNode final : public Node<T> {
public:
    SkipNode(std::shared_ptr<Node<T>> up, int count) : _up(std::move(up)), _count(count) {}

    Subscription Subscribe(Observer<T> o) override {
        // The count is copied into each subscription's lambda, so a second subscriber skips
        // afresh. With a count of 2, the values a, b, c deliver only c. A property's current
        // value, delivered at subscribe, uses up one skip.
        return _up->Subscribe(Observer<T>{[left = _count, next = std::move(o.onNext)](const T& v) mutable {
                                              if (left > 0) {
                                                  --left;
                                                  return;
                                              }
                                              next(v);
                                          },
                                          std::move(o.onCompleted)});
    }

private:
    std::shared_ptr<Node<T>> _up;
    int _count;
};

template <class T> class DistinctNode final : public Node<T> {
public:
    explicit DistinctNode(std::shared_ptr<Node<T>> up) : _up(std::move(up)) {}

    Subscription Subscribe(Observer<T> o) override {
        return _up->Subscribe(
            Observer<T>{[last = std::optional<T>{}, next = std::move(o.onNext)](const T& v) mutable {
                            // An empty optional lets the first value through even if it equals
                            // T{}. The values 1, 1, 2, 1 deliver 1, 2, 1.
                            if (last && Equal(*last, v)) return;
                            // Stored before next runs, so a value published from inside the
                            // subscriber is compared with this one.
                            last = v;
                            next(v);
                        },
                        std::move(o.onCompleted)});
    }

private:
    std::shared_ptr<Node<T>> _up;
};

template <class T> class TakeNode final : public Node<T> {
public:
    TakeNode(std::shared_ptr<Node<T>> up, int count) : _up(std::move(up)), _count(count) {}

    Subscription Subscribe(Observer<T> o) override {
        // Zero never subscribes upstream, so not even a property's current value is delivered.
        // Below, left would step from 0 to -1 and miss the test for 0.
        if (_count == 0) {
            if (o.onCompleted) o.onCompleted();
            return EndedSubscription();
        }
        auto st = std::make_shared<State>();
        st->left = _count;
        st->onCompleted = std::move(o.onCompleted);
        Subscription up = _up->Subscribe(Observer<T>{[st, next = std::move(o.onNext)](const T& v) {
                                                         if (st->done) return;
                                                         const bool last = --st->left == 0;
                                                         // Set before next, so a value published from inside
                                                         // the last delivery is dropped. With a count of 2,
                                                         // left goes to 1, then to 0; the second value is
                                                         // still delivered, and End follows.
                                                         if (last) st->done = true;
                                                         next(v);
                                                         if (last) st->End();
                                                     },
                                                     [st] {
                                                         // If the source completes during the last delivery,
                                                         // done is already set and the value lambda calls
                                                         // End, so onCompleted runs once.
                                                         if (st->done) return;
                                                         st->done = true;
                                                         st->End();
                                                     }});
        // A strong copy here would keep the subscription alive after the caller dropped its own
        // handle.
        st->upstream = up.Weak();
        // A source that delivers at subscribe (a property) may have ended it already,
        // before the handle existed.
        if (st->done) up.Dispose();
        return up;
    }

private:
    struct State {
        int left = 0;
        bool done = false;
        Subscription upstream;
        std::function<void()> onCompleted;
        void End() {
            // Disposing may free the record that owns this state, so the callback moves to a local
            // first and no member is read afterwards.
            auto completed = std::move(onCompleted);
            onCompleted = nullptr;
            upstream.Dispose();
            if (completed) completed();
        }
    };
    std::shared_ptr<Node<T>> _up;
    int _count;
};

template <class T> class MergeNode final : public Node<T> {
public:
    explicit MergeNode(std::vector<std::shared_ptr<Node<T>>> sources) : _sources(std::move(sources)) {}

    Subscription Subscribe(Observer<T> o) override {
        auto st = std::make_shared<State>();
        st->onNext = std::move(o.onNext);
        st->onCompleted = std::move(o.onCompleted);
        // All sources are counted up front, so one that completes while being subscribed cannot
        // end the merge before the rest are attached.
        st->active = _sources.size();
        // The handle only knows the state weakly: the sources' records own it.
        std::weak_ptr<State> weak = st;
        Subscription outer([weak] {
            if (auto s = weak.lock()) {
                // Moved out first, so nothing these disposals set off can change the vector being
                // walked.
                auto inner = std::move(s->inner);
                s->inner.clear();
                for (auto& i : inner)
                    i.Dispose();
            }
        });
        st->outer = outer.Weak();
        // With no sources active is already 0, so this completes the subscriber at once.
        if (_sources.empty()) st->CompleteOne();
        // A source listed twice is subscribed twice: its values arrive twice and it counts as two
        // in active.
        for (auto& source : _sources) {
            if (outer.IsDisposed()) break;
            Subscription s = source->Subscribe(
                Observer<T>{[st](const T& v) { st->onNext(v); }, [st] { st->CompleteOne(); }});
            // When the last open source completes during this Subscribe call, the merge has ended
            // and its inner list is already cleared, so the new handle is disposed here, not
            // stored.
            if (outer.IsDisposed()) {
                s.Dispose();
                break;
            }
            st->inner.push_back(std::move(s));
        }
        return outer;
    }

private:
    struct State {
        std::function<void(const T&)> onNext;
        std::function<void()> onCompleted;
        std::vector<Subscription> inner;
        Subscription outer;
        std::size_t active = 0;
        void CompleteOne() {
            // The guard keeps the unsigned count from wrapping when there were no sources. With
            // three sources, the first two completions stop at the next line and the third goes
            // on.
            if (active > 0) --active;
            if (active > 0) return;
            auto completed = std::move(onCompleted);
            onCompleted = nullptr;
            outer.Dispose();
            if (completed) completed();
        }
    };
    std::vector<std::shared_ptr<Node<T>>> _sources;
};

} // namespace detail

template <class T> Stream<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    if (!predicate) throw ArgumentError("Where: predicate is empty");
    // An empty upstream stream throws here, while the chain is built, not at subscribe.
    return Stream<T>(std::make_shared<detail::WhereNode<T>>(NodeOrThrow(), std::move(predicate)));
}

template <class T>
template <class U, class F>
Stream<detail::SelectResult<T, U, F>> Observable<T>::Select(F selector) const {
    using R = detail::SelectResult<T, U, F>;
    // The conversion to R happens inside this wrapper. It also turns a null function pointer or an
    // empty std::function into an empty fn, which the next test catches.
    std::function<R(const T&)> fn(std::move(selector));
    if (!fn) throw ArgumentError("Select: selector is empty");
    return Stream<R>(std::make_shared<detail::SelectNode<T, R>>(NodeOrThrow(), std::move(fn)));
}

template <class T> Stream<T> Observable<T>::Skip(int count) const {
    if (count < 0) throw ArgumentOutOfRangeError("Skip: count " + std::to_string(count) + " is negative");
    return Stream<T>(std::make_shared<detail::SkipNode<T>>(NodeOrThrow(), count));
}

template <class T> Stream<T> Observable<T>::Take(int count) const {
    if (count < 0) throw ArgumentOutOfRangeError("Take: count " + std::to_string(count) + " is negative");
    return Stream<T>(std::make_shared<detail::TakeNode<T>>(NodeOrThrow(), count));
}

template <class T> Stream<T> Observable<T>::DistinctUntilChanged() const {
    return Stream<T>(std::make_shared<detail::DistinctNode<T>>(NodeOrThrow()));
}

template <class T> Stream<T> Observable<T>::Merge(std::vector<Observable<T>*> sources) {
    std::vector<std::shared_ptr<detail::Node<T>>> nodes;
    nodes.reserve(sources.size());
    for (auto* s : sources) {
        if (s == nullptr) throw ArgumentError("Merge: a source is null");
        // Only the nodes are kept, so the Observable objects themselves need to live no longer
        // than this call.
        nodes.push_back(s->NodeOrThrow());
    }
    return Stream<T>(std::make_shared<detail::MergeNode<T>>(std::move(nodes)));
}

} // namespace engine
