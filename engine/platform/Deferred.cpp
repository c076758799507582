#include "engine/platform/Deferred.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"

namespace engine::platform {

void RunAfterFrames(int frames, const LifetimeGuard& guard, std::function<void()> fn) {
    Task<> wait = DelayFrame(frames < 1 ? 1 : frames);
    // The state calls this itself, so the raw pointer is valid inside it.
    auto* state = wait.GetState().get();
    wait.GetState()->AddCallback([state, guard = guard.Watch(), fn = std::move(fn)] {
        if (state->Status() != TaskStatus::Succeeded) return;
        auto owner = guard.lock();
        if (!owner) return;
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    });
}

} // namespace engine::platform
