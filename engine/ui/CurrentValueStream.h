#pragma once
// A stream of a widget's value changes that first gives every new subscriber the
// value as it is (a toggle's on state, for example). The widget sets the current value
// quietly on changes made without notification and publishes the others. The stream's
// state is shared with its chains, so a chain may outlive the widget; the widget's
// destruction completes its subscribers.

#include "engine/core/Debug.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"

#include <memory>

namespace engine {

template <class T> class CurrentValueStream final : public Observable<T> {
public:
    explicit CurrentValueStream(T initial) : _node(std::make_shared<NodeImpl>()) { _node->current = initial; }
    ~CurrentValueStream() override {
        try {
            _node->core->Complete();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    CurrentValueStream(const CurrentValueStream&) = delete;
    CurrentValueStream& operator=(const CurrentValueStream&) = delete;

    void SetCurrent(T v) { _node->current = v; }
    void Publish(T v) {
        auto node = _node; // a subscriber may destroy the widget
        node->current = v;
        node->core->Publish(v);
    }

protected:
    std::shared_ptr<detail::Node<T>> GetNode() const override { return _node; }

private:
    struct NodeImpl final : detail::Node<T> {
        std::shared_ptr<detail::SubjectCore<T>> core = std::make_shared<detail::SubjectCore<T>>();
        T current{};
        Subscription Subscribe(detail::Observer<T> o) override {
            if (core->IsCompleted()) {
                if (o.onCompleted) o.onCompleted();
                return detail::EndedSubscription();
            }
            const T now = current;
            o.onNext(now);
            return core->Subscribe(std::move(o));
        }
    };
    std::shared_ptr<NodeImpl> _node;
};

} // namespace engine
