#pragma once
// Cancellation tokens. A source cancels; tokens observe. Registered callbacks run
// synchronously inside Cancel, in registration order. A source owns its state's
// callbacks: once the source is gone nothing can run them, so they are released; a
// linked source also takes its registrations off its parents when disposed or destroyed.

#include <cstdint>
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
    void Dispose() {
        if (_id != 0) DisposeRegistered();
    }

private:
    void DisposeRegistered();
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
    // Callbacks registered and not yet run or disposed (diagnostics and tests).
    int RegistrationCount() const { return _state ? static_cast<int>(_state->callbacks.size()) : 0; }

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
        return a._state == b._state;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::CancelState> _state;
};

// Move-only: the source is the one owner of its callbacks and of its links to parents.
// A moved-from source answers like an uncancelled one whose token never cancels.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&& o) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&& o) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel();
    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    // Cancelled when either token is (immediate when either is), until it is disposed.
    static CancellationTokenSource CreateLinkedTokenSource(CancellationToken a, CancellationToken b);
    // Takes the links off the parents: a parent's cancel no longer reaches this source.
    void Dispose();
    // Engine: destroy tokens cancel their waits inside the destroy pass.
    void SetImmediate(bool on) {
        if (_state) _state->immediate = on;
    }

private:
    void Release();
    std::shared_ptr<detail::CancelState> _state;
    std::vector<CancellationTokenRegistration> _links;
};

} // namespace engine
