#pragma once
// A subscription handle, as returned by events and observables. It is not RAII:
// dropping the handle does not unsubscribe, so a bare handle must be kept
// ([[nodiscard]]): bind it with AddTo(owner) or a CompositeDisposable, or hold it in
// a ScopedSubscription. Subscribing with an owner returns an OwnedSubscription,
// which ends with that owner and may be dropped.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class CompositeDisposable;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // The action runs once, on the first Dispose.
    explicit Subscription(std::function<void()> onDispose);

    void Dispose();
    bool IsDisposed() const;
    bool IsValid() const { return _state != nullptr; }

    // Disposed in the owner's destroy pass.
    Subscription& AddTo(Component& owner);
    Subscription& AddTo(CompositeDisposable& bag);

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };
    std::shared_ptr<State> _state;
};

// A subscription already bound to an owner's lifetime. Keeping the handle is
// optional: it is only needed to end the subscription before the owner.
class OwnedSubscription : public Subscription {
public:
    OwnedSubscription() = default;
    explicit OwnedSubscription(Subscription s) : Subscription(std::move(s)) {}
};

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() = default; // not RAII either: owners call Dispose

    // Adding to a disposed bag disposes the subscription at once.
    void Add(Subscription s);
    // Disposes everything held and every later addition.
    void Dispose();
    // Disposes everything held; later additions are kept.
    void Clear();
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<Subscription> _items;
    bool _disposed = false;
};

// Disposes its subscription when it goes out of scope.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription s) : _s(std::move(s)) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : _s(std::move(o._s)) { o._s = {}; }
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            _s.Dispose();
            _s = std::move(o._s);
            o._s = {};
        }
        return *this;
    }
    ~ScopedSubscription() { _s.Dispose(); }
    Subscription& Get() { return _s; }

private:
    Subscription _s;
};

} // namespace engine
