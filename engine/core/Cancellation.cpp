/*
 * Sources, tokens and registrations meet in one CancelState: sources and tokens share ownership of
 * it, registrations only watch it. Register adds a callback under an id, Cancel takes the whole
 * list and runs it, and disposing a registration erases its entry by id. Linked sources are built
 * from the same parts, as callbacks registered on their parents.
 */
#include "engine/core/Cancellation.h"

#include "engine/core/Errors.h"

namespace engine {

void detail::CancelState::Cancel() {
    if (cancelled) return;
    // Set before any callback runs, so a nested Cancel returns at once and a callback registered
    // meanwhile runs immediately instead of joining a list nobody will run.
    cancelled = true;
    // Callbacks may register or dispose others; take the list first.
    auto list = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, cb] : list) {
        if (cb) cb();
    }
}

void CancellationTokenRegistration::DisposeRegistered() {
    const uint64_t id = _id;
    // Cleared first, which makes a second Dispose do nothing.
    _id = 0;
    auto s = _state.lock();
    _state.reset();
    if (!s) return;
    auto& v = s->callbacks;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) {
            v.erase(it);
            break;
        }
    }
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> cb) const {
    CancellationTokenRegistration reg;
    // A token without state can never cancel, so cb is dropped and the registration is empty.
    if (!_state) return reg;
    if (_state->cancelled) {
        cb();
        return reg;
    }
    reg._state = _state;
    reg._id = _state->nextId++;
    _state->callbacks.emplace_back(reg._id, std::move(cb));
    return reg;
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
    Release();
}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& o) noexcept
    : _state(std::move(o._state)), _links(std::move(o._links)) {
    o._links.clear();
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& o) noexcept {
    if (this != &o) {
        // The old state's callbacks and parent links must be let go before the members are
        // overwritten.
        Release();
        _state = std::move(o._state);
        _links = std::move(o._links);
        o._links.clear();
    }
    return *this;
}

void CancellationTokenSource::Release() {
    Dispose();
    if (!_state) return;
    auto state = std::move(_state);
    _state.reset();
    // Cancel has already taken the list in this case.
    if (state->cancelled) return;
    // Nothing can cancel it any more: what waits on it is let go (outside the list,
    // as a released callback may drop registrations of its own).
    auto callbacks = std::move(state->callbacks);
    state->callbacks.clear();
}

// Only the links to parents go; this source can still be cancelled directly.
void CancellationTokenSource::Dispose() {
    for (auto& link : _links)
        link.Dispose();
    _links.clear();
}

void CancellationTokenSource::Cancel() {
    if (!_state) return;
    // A callback may destroy this source, so the local copy keeps the state alive until Cancel
    // returns.
    auto keep = _state;
    keep->Cancel();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(CancellationToken a,
                                                                         CancellationToken b) {
    CancellationTokenSource linked;
    linked._state->immediate = a.IsImmediate() || b.IsImmediate();
    // Weak, so a callback held by a long-lived parent does not keep the linked state alive.
    std::weak_ptr<detail::CancelState> weak = linked._state;
    auto cancel = [weak] {
        if (auto s = weak.lock()) s->Cancel();
    };
    // If a is already cancelled, Register runs cancel right here and the linked source is returned
    // cancelled.
    linked._links.push_back(a.Register(cancel));
    linked._links.push_back(b.Register(cancel));
    return linked;
}

} // namespace engine
