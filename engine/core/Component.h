#pragma once
// Components: behaviour attached to a game object. The engine calls the lifecycle
// hooks; game code overrides only what it needs. Only components that override
// Update (FixedUpdate, LateUpdate) stay on those lists.

#include "engine/core/Cancellation.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class PlayerLoop;
class DestroyPass;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    // Cancelled immediately inside this component's destroy pass.
    CancellationToken GetCancellationTokenOnDestroy();
    // Forget() a task bound to this component: its fault is logged with the component.
    template <class TaskT> void RunTask(TaskT task) { task.Forget(this); }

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
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnParticleSystemStopped() {}

private:
    friend class GameObject;
    friend class PlayerLoop;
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
