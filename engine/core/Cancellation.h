#pragma once
// Cancellation tokens. A source cancels; tokens observe. Registered callbacks run
// synchronously inside Cancel, in registration order.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct CancelState {
    bool cancelled = false;
    // Waits on an immediate token unwind inside Cancel (destroy tokens), not at the next poll.
    bool immediate = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    void Cancel();
};
} // namespace detail

class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    std::weak_ptr<detail::CancelState> _state;
    uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default; // None: never cancels
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    bool IsImmediate() const { return _state && _state->immediate; }
    // Throws OperationCanceled when cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs cb at once when already cancelled.
    CancellationTokenRegistration Register(std::function<void()> cb) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
        return a._state == b._state;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::CancelState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel();
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Cancelled when either token is (immediate when either is).
    static CancellationTokenSource CreateLinkedTokenSource(CancellationToken a, CancellationToken b);
    // Engine: destroy tokens cancel their waits inside the destroy pass.
    void SetImmediate(bool on) { _state->immediate = on; }

private:
    std::shared_ptr<detail::CancelState> _state;
    std::vector<CancellationTokenRegistration> _links;
};

} // namespace engine
