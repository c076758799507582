/*
 * Waits for a delay and then calls an action, as a coroutine bound to a cancellation token. The
 * two owner overloads only look up the owner's token and forward to the token overload, which does
 * the waiting.
 */
#include "framework/toolkit/DelayHelpers.h"

#include "engine/async/Waits.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <utility>

namespace framework {

engine::Task<> DelayHelpers::CallAfter(engine::Component* owner, std::function<void()> action,
                                       Seconds delay) {
    // This overload is not a coroutine itself, so the owner is dereferenced during the call and
    // not later inside the task.
    return CallAfter(engine::Deref(owner, "DelayHelpers.CallAfter owner").GetCancellationTokenOnDestroy(),
                     std::move(action), delay);
}

engine::Task<> DelayHelpers::CallAfter(engine::GameObject* owner, std::function<void()> action,
                                       Seconds delay) {
    // The transform lives exactly as long as its object, so its token is the object's.
    engine::Transform& transform = engine::Deref(owner, "DelayHelpers.CallAfter owner").GetTransform();
    return CallAfter(transform.GetCancellationTokenOnDestroy(), std::move(action), delay);
}

// The token and the action are taken by value so that the coroutine keeps its own copies while it
// is suspended.
engine::Task<> DelayHelpers::CallAfter(engine::CancellationToken token, std::function<void()> action,
                                       Seconds delay) {
    co_await engine::Delay(static_cast<float>(delay.count()), engine::Time::Scaled(), token, false);
    if (action) action();
}

} // namespace framework
