/*
 * Implements shared handles around one dispose action, and a bag that disposes many together.
 * Copies share a State that counts the holding handles; the action runs on an explicit Dispose or
 * when that count reaches zero, and the disposed flag keeps it from running twice. The bag relies
 * on this, since disposing its copy ends the caller's copies too.
 */
#include "engine/core/Subscription.h"

#include "engine/core/Debug.h"

namespace engine {

Subscription::Subscription(std::function<void()> onDispose)
    : _state(std::make_shared<State>()), _holds(true) {
    _state->onDispose = std::move(onDispose);
    _state->holders = 1;
}

Subscription::Subscription(const Subscription& o) : _state(o._state), _holds(o._holds) {
    if (_holds) ++_state->holders;
}

Subscription::Subscription(Subscription&& o) noexcept : _state(std::move(o._state)), _holds(o._holds) {
    // The source must stop holding, or its destructor would act on a count it no longer owns.
    o._state = nullptr;
    o._holds = false;
}

Subscription& Subscription::operator=(const Subscription& o) {
    if (this == &o) return *this;
    Subscription copy(o);
    *this = std::move(copy);
    return *this;
}

Subscription& Subscription::operator=(Subscription&& o) noexcept {
    if (this == &o) return *this;
    Release();
    _state = std::move(o._state);
    _holds = o._holds;
    o._state = nullptr;
    o._holds = false;
    return *this;
}

Subscription::~Subscription() {
    Release();
}

void Subscription::Release() {
    // The handle is emptied before the action runs, so an action that reaches this same handle
    // finds nothing left to release.
    auto state = std::move(_state);
    _state = nullptr;
    const bool held = _holds;
    _holds = false;
    if (!state || !held) return;
    if (--state->holders > 0 || state->disposed) return;
    state->disposed = true;
    auto action = std::move(state->onDispose);
    state->onDispose = nullptr;
    if (!action) return;
    // Runs from destructors: an action that throws is logged, never let out.
    try {
        action();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

Subscription Subscription::Weak() const {
    Subscription weak;
    weak._state = _state;
    return weak;
}

// The count is deliberately not lowered: with two holders it stays 2, so dropping the other copy
// leaves 1 and the action does not run.
void Subscription::KeepForProcess() && {
    _state = nullptr;
    _holds = false;
}

void Subscription::Dispose() {
    if (!_state || _state->disposed) return;
    _state->disposed = true;
    // Move out first: the action may drop the last reference to what it captured.
    auto action = std::move(_state->onDispose);
    _state->onDispose = nullptr;
    // Unlike in Release, an exception from the action reaches the caller.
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
    // Moved out first, so an action that adds to this bag does not change the list being walked.
    auto items = std::move(_items);
    _items.clear();
    for (auto& s : items)
        s.Dispose();
}

} // namespace engine
