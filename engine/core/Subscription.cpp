#include "engine/core/Subscription.h"

namespace engine {

Subscription::Subscription(std::function<void()> onDispose) : _state(std::make_shared<State>()) {
    _state->onDispose = std::move(onDispose);
}

void Subscription::Dispose() {
    if (!_state || _state->disposed) return;
    _state->disposed = true;
    // Move out first: the action may drop the last reference to what it captured.
    auto action = std::move(_state->onDispose);
    _state->onDispose = nullptr;
    if (action) action();
}

bool Subscription::IsDisposed() const {
    return !_state || _state->disposed;
}

Subscription& Subscription::AddTo(CompositeDisposable& bag) {
    bag.Add(*this);
    return *this;
}

void CompositeDisposable::Add(Subscription s) {
    if (_disposed) {
        s.Dispose();
        return;
    }
    _items.push_back(std::move(s));
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

void CompositeDisposable::Clear() {
    auto items = std::move(_items);
    _items.clear();
    for (auto& s : items)
        s.Dispose();
}

} // namespace engine
