#pragma once
// Runs an action once after a delay of scaled engine time (the frame delta time, so a time scale
// of 0 holds it), as a task tied to an owner: destroying the owner during the delay cancels the
// task and the action never runs. The delay is tested at the update-phase continuations; it never
// ends in the frame that started it. An exception from the action faults the task.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

#include <chrono>
#include <functional>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace framework {

class DelayHelpers {
public:
    using Seconds = std::chrono::duration<double>;

    // Cancelled when the component is destroyed (its object's destruction included).
    static engine::Task<> CallAfter(engine::Component* owner, std::function<void()> action, Seconds delay);
    // Cancelled when the object is destroyed.
    static engine::Task<> CallAfter(engine::GameObject* owner, std::function<void()> action, Seconds delay);
    // Cancelled when the token fires. An empty action just waits.
    static engine::Task<> CallAfter(engine::CancellationToken token, std::function<void()> action,
                                    Seconds delay);
};

} // namespace framework
