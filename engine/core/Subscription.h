#pragma once
// A subscription handle, as returned by events and observables. The handle holds its
// handler: when the last copy of a handle goes (dropped, destroyed with its holder) the
// handler is removed, so a handle that is not kept ends the handler at once and the
// mistake shows in the first test. Keep it in a member, bind it with AddTo(owner) or a
// CompositeDisposable. Subscribing with an owner returns an OwnedSubscription, which ends
// with that owner and may be dropped. A handler that truly lives as long as the process
// says so by name (AddForProcess, SubscribeForProcess).

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class CompositeDisposable;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // The action runs once, on the first Dispose or when the last holding copy goes.
    explicit Subscription(std::function<void()> onDispose);
    Subscription(const Subscription& o);
    Subscription(Subscription&& o) noexcept;
    Subscription& operator=(const Subscription& o);
    Subscription& operator=(Subscription&& o) noexcept;
    ~Subscription();

    void Dispose();
    bool IsDisposed() const;
    bool IsValid() const { return _state != nullptr; }

    // Disposed in the owner's destroy pass.
    Subscription& AddTo(Component& owner);
    Subscription& AddTo(CompositeDisposable& bag);

    // A copy that does not hold the handler: for the source's own records of a handle, so
    // that only the caller's copies decide when dropping ends it.
    Subscription Weak() const;
    // Lets go of this handle without ending the handler: it lives until disposed through
    // another copy, or until its source ends. For handlers that live as long as the process.
    void KeepForProcess() &&;

private:
    struct State {
        std::function<void()> onDispose;
        int holders = 0;
        bool disposed = false;
    };
    void Release();

    std::shared_ptr<State> _state;
    bool _holds = false;
};

// A subscription already bound to an owner's lifetime. Keeping the handle is
// optional: it is only needed to end the subscription before the owner.
class OwnedSubscription : public Subscription {
public:
    OwnedSubscription() = default;
    explicit OwnedSubscription(Subscription s) : Subscription(s.Weak()) { std::move(s).KeepForProcess(); }
};

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    // Dropping the bag drops its handles, which ends what only they held.
    ~CompositeDisposable() = default;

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
