#pragma once
// Components: behaviour attached to a game object. The engine calls the lifecycle
// hooks; game code overrides only what it needs. Only components that override
// Update (FixedUpdate, LateUpdate) stay on those lists.

#include "engine/core/Cancellation.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/OwnedTasks.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class DestroyPass;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    // Cancelled immediately inside this component's destroy pass.
    CancellationToken GetCancellationTokenOnDestroy();
    // Runs a task for this component: its fault is logged with the component, and it ends
    // in the component's destroy pass, whatever it awaits, as the component's own member
    // coroutines do. There the coroutines it is suspended in (it, and what it awaits that
    // nothing else awaits and no other object owns) are resumed with OperationCanceled
    // while the component is still valid; what still waits after that is destroyed (an
    // error in debug builds). Work it awaits that another object owns runs on.
    template <class TaskT> void RunTask(TaskT task) {
        task.Forget(this);
        task.BindTo(*this);
    }
    // Engine-internal: the bound tasks, made by the task module on the first bind.
    std::unique_ptr<OwnedTasks>& OwnedTaskList() { return _ownedTasks; }

    // Runs in this component's destroy pass, before the destroy token is cancelled.
    void AddOnDestroyAction(std::function<void()> action);

    bool IsAwake() const { return _awake; }
    bool IsStarted() const { return _loop.started; }
    // Enabled flag and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults mark the component as not updating, so the loop drops it.
    virtual void FixedUpdate() { _loop.noFixedUpdate = true; }
    virtual void Update() { _loop.noUpdate = true; }
    virtual void LateUpdate() { _loop.noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contacts and application callbacks are called by engine modules.
    virtual void OnTriggerEnter(Collider&) {}
    // The stay defaults mark the component, so the contacts of later steps pass it by.
    virtual void OnTriggerStay(Collider&) { _loop.noTriggerStay = true; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) { _loop.noCollisionStay = true; }
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnParticleSystemStopped() {}
    // Whether the stay hooks are the defaults, as far as a call has shown (engine use).
    bool SkipsTriggerStay() const { return _loop.noTriggerStay; }
    bool SkipsCollisionStay() const { return _loop.noCollisionStay; }

private:
    friend class GameObject;
    friend class Engine;
    friend class DestroyPass;
    friend class Behaviour;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _inStartQueue = false;
    bool _unregistered = false;
    std::unique_ptr<CancellationTokenSource> _destroyCts;
    std::vector<std::function<void()>> _onDestroyActions;
    std::unique_ptr<OwnedTasks> _ownedTasks;
};

// A component with an enabled flag.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool on);
};

// Engine-internal lifecycle steps, written once.
class Lifecycle {
public:
    // Awake (if needed) and OnEnable of one component whose object is active in the hierarchy.
    static void Activate(Component& c);
    static void Deactivate(Component& c);
    // Calls a hook, logging anything it throws.
    static void Call(Component& c, void (Component::*hook)());
    template <class F> static void Guarded(Component& c, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Debug::LogException(e, &c);
        } catch (...) {
            Debug::LogException(std::current_exception(), &c);
        }
    }
};

} // namespace engine
