#include "engine/core/Cancellation.h"

#include "engine/core/Errors.h"

namespace engine {

void detail::CancelState::Cancel() {
    if (cancelled) return;
    cancelled = true;
    // Callbacks may register or dispose others; take the list first.
    auto list = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, cb] : list) {
        if (cb) cb();
    }
}

void CancellationTokenRegistration::Dispose() {
    auto s = _state.lock();
    if (!s) return;
    auto& v = s->callbacks;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == _id) {
            v.erase(it);
            break;
        }
    }
    _state.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> cb) const {
    CancellationTokenRegistration reg;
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

void CancellationTokenSource::Cancel() {
    auto keep = _state;
    keep->Cancel();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(CancellationToken a,
                                                                         CancellationToken b) {
    CancellationTokenSource linked;
    linked._state->immediate = a.IsImmediate() || b.IsImmediate();
    std::weak_ptr<detail::CancelState> weak = linked._state;
    auto cancel = [weak] {
        if (auto s = weak.lock()) s->Cancel();
    };
    linked._links.push_back(a.Register(cancel));
    linked._links.push_back(b.Register(cancel));
    return linked;
}

} // namespace engine
