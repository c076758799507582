#pragma once
// Subject<T>: a stream that code pushes values into (popup results, area notices). It
// has no current value: a subscriber sees only what is published after it subscribed.
// Completing or disposing it (the destructor too) completes its subscribers and ends
// their subscriptions; after that, OnNext does nothing and a new subscriber completes
// at once.

#include "engine/core/Debug.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"

namespace engine {

template <class T> class Subject : public Observable<T> {
public:
    Subject() : _core(std::make_shared<detail::SubjectCore<T>>()) {}
    ~Subject() override {
        try {
            _core->Complete();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& v) {
        // A local reference: a subscriber may destroy this subject.
        auto core = _core;
        core->Publish(v);
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    void OnCompleted() {
        auto core = _core;
        core->Complete();
    }
    // The same as OnCompleted; a second call does nothing.
    void Dispose() { OnCompleted(); }

    bool HasObservers() const { return _core->HasObservers(); }
    bool IsCompleted() const { return _core->IsCompleted(); }

protected:
    std::shared_ptr<detail::Node<T>> GetNode() const override { return _core; }

private:
    std::shared_ptr<detail::SubjectCore<T>> _core;
};

} // namespace engine
