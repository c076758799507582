#pragma once
// Streams driven by the frame loop. Each is bound to an owner component: it polls in
// the update-phase continuations while the owner is alive (enabled or not), and
// completes at the first frame after the owner was destroyed. The owner is never
// touched once destroyed, and a getter is never called then.

#include "engine/core/Component.h"
#include "engine/rx/Equal.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Observable.h"

namespace engine {
namespace detail {

template <class T> class ValueChangedNode final : public Node<T> {
public:
    ValueChangedNode(ObjectId owner, std::function<T()> getter)
        : _owner(owner), _getter(std::make_shared<const std::function<T()>>(std::move(getter))) {}

    Subscription Subscribe(Observer<T> o) override {
        if (!Object::IsAlive(_owner)) {
            if (o.onCompleted) o.onCompleted();
            return EndedSubscription();
        }
        auto& streams = FrameStreams::Get();
        T first = (*_getter)();
        o.onNext(first);
        return streams.Add(
            _owner,
            [getter = _getter, next = std::move(o.onNext), last = std::move(first)]() mutable {
                T v = (*getter)();
                if (Equal(last, v)) return;
                last = std::move(v);
                next(last);
            },
            std::move(o.onCompleted));
    }

private:
    ObjectId _owner;
    std::shared_ptr<const std::function<T()>> _getter;
};

} // namespace detail

namespace ObservableEx {

// Unit once a frame.
Stream<Unit> EveryUpdate(Component& owner);

// The getter's value at subscribe, then each value that differs from the last one
// delivered, polled once a frame.
template <class T> Stream<T> ObserveEveryValueChanged(Component& owner, std::function<T()> getter) {
    if (!getter) throw ArgumentError("ObserveEveryValueChanged: getter is empty");
    return Stream<T>(std::make_shared<detail::ValueChangedNode<T>>(owner.InstanceId(), std::move(getter)));
}

} // namespace ObservableEx
} // namespace engine
