#pragma once
// Runs platform callbacks on later frames, the way real services answer: on the main
// thread, never inside the call that asked. A callback is dropped when its owner is gone
// (its guard was destroyed or reset) or when the engine shuts down first.

#include <functional>
#include <memory>

namespace engine::platform {

// A member of every stand-in that defers work. It cannot be copied, so neither can its
// owner: a copy would keep the original's callbacks alive after the original is gone.
class LifetimeGuard {
public:
    LifetimeGuard() : _token(std::make_shared<int>(0)) {}
    LifetimeGuard(const LifetimeGuard&) = delete;
    LifetimeGuard& operator=(const LifetimeGuard&) = delete;

    std::weak_ptr<int> Watch() const { return _token; }
    // Drops every callback handed out so far (before the owner's members go).
    void Reset() { _token.reset(); }

private:
    std::shared_ptr<int> _token;
};

// Runs fn in the update phase `frames` frames from now (at least one), while the guard
// lives. An exception from fn is logged, as at every other engine callback boundary.
// Without a running engine it throws InvalidOperationError.
void RunAfterFrames(int frames, const LifetimeGuard& guard, std::function<void()> fn);

} // namespace engine::platform
