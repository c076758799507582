#pragma once
// The tasks bound to one component (Component::RunTask). The task module implements
// it; the destroy pass ends them, after the component's destroy token is cancelled.

namespace engine {

class Component;

class OwnedTasks {
public:
    virtual ~OwnedTasks() = default;
    // Cancels the bound tasks, then destroys whatever of them is still suspended.
    virtual void EndWithOwner(Component& owner) = 0;
};

} // namespace engine
