#pragma once
// ReactiveProperty<T>: a current value plus the stream of its changes, for state that
// several views watch. Subscribe delivers the current value at once, then each change.
// SetValue publishes only when the value differs (NaN equals NaN);
// SetValueAndForceNotify always publishes. Disposing it (the destructor too) completes
// its subscribers and ends their subscriptions, so chains may outlive it; the value
// stays readable and settable, but nothing is published any more.
//
// A nested SetValue from a subscriber is delivered to everyone first; the outer publish
// then goes on delivering its own, older, value to the subscribers it had not reached.

#include "engine/core/Debug.h"
#include "engine/rx/Equal.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"

namespace engine {
namespace detail {

template <class T> class PropertyCore final : public SubjectCore<T> {
public:
    explicit PropertyCore(T initial) : value(std::move(initial)) {}

    Subscription Subscribe(Observer<T> o) override {
        if (this->IsCompleted()) {
            if (o.onCompleted) o.onCompleted();
            return EndedSubscription();
        }
        // Listed before the first delivery, so a change made from inside it reaches
        // the new subscriber too.
        Subscription handle;
        auto& rec = this->Add(std::move(o), handle);
        typename SubjectCore<T>::WalkGuard guard(*this);
        const T current = value; // a nested SetValue must not change it under the subscriber
        try {
            rec.onNext(current);
        } catch (...) {
            handle.Dispose(); // the caller never got the handle
            throw;
        }
        return handle;
    }

    T value;
};

} // namespace detail

template <class T> class ReadOnlyReactiveProperty : public Observable<T> {
public:
    ~ReadOnlyReactiveProperty() override {
        try {
            _core->Complete();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    const T& Value() const { return _core->value; }

protected:
    explicit ReadOnlyReactiveProperty(T initial)
        : _core(std::make_shared<detail::PropertyCore<T>>(std::move(initial))) {}

    std::shared_ptr<detail::Node<T>> GetNode() const override { return _core; }

    std::shared_ptr<detail::PropertyCore<T>> _core;
};

template <class T> class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}

    void SetValue(T v) {
        auto core = this->_core; // a subscriber may destroy this property
        if (detail::Equal(core->value, v)) return;
        core->value = v;
        core->Publish(v);
    }
    void SetValueAndForceNotify(T v) {
        auto core = this->_core;
        core->value = v;
        core->Publish(v);
    }

    ReadOnlyReactiveProperty<T>& AsReadOnly() { return *this; }
    const ReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }

    // Completes the subscribers; a second call does nothing.
    void Dispose() {
        auto core = this->_core;
        core->Complete();
    }
    bool IsDisposed() const { return this->_core->IsCompleted(); }
    bool HasObservers() const { return this->_core->HasObservers(); }
};

} // namespace engine
