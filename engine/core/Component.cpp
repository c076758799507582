/*
 * Drives a component through Awake, OnEnable and OnDisable, and holds what is tied to its
 * destruction. SetEnabled goes through Lifecycle, whose flags keep hooks from running twice and
 * pair each OnDisable with an earlier OnEnable.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

CancellationToken Component::GetCancellationTokenOnDestroy() {
    // Made on first request; later calls return tokens of the same source.
    if (!_destroyCts) {
        _destroyCts = std::make_unique<CancellationTokenSource>();
        _destroyCts->SetImmediate(true);
    }
    return _destroyCts->Token();
}

void Component::AddOnDestroyAction(std::function<void()> action) {
    _onDestroyActions.push_back(std::move(action));
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

Subscription& Subscription::AddTo(Component& owner) {
    // The owner's destroy action holds its own copy, so the caller's object may go away first.
    Subscription copy = *this;
    owner.AddOnDestroyAction([copy]() mutable { copy.Dispose(); });
    return *this;
}

void Behaviour::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    // Otherwise only the flag changes, and Activate reads it later.
    if (!_gameObject->IsAwakeInScene() || !_gameObject->ActiveInHierarchy()) return;
    if (on) {
        Lifecycle::Activate(*this);
    } else {
        Lifecycle::Deactivate(*this);
    }
}

void Lifecycle::Call(Component& c, void (Component::*hook)()) {
    Guarded(c, [&] { (c.*hook)(); });
}

void Lifecycle::Activate(Component& c) {
    if (!c._awake) {
        // Set before the hook, so a nested Activate does not run Awake again.
        c._awake = true;
        Engine::Get().RegisterAwake(c);
        Call(c, &Component::Awake);
    }
    // Checked after Awake, which may have disabled the component or already brought it through
    // OnEnable. A disabled component thus gets Awake but no OnEnable.
    if (!c._enabled || c._loop.onEnableCalled || c.IsDestroyPending()) return;
    if (!c._gameObject->ActiveInHierarchy()) return; // Awake may have switched it off
    // Set before the hook, so that disabling from within OnEnable still reaches OnDisable.
    c._loop.onEnableCalled = true;
    Call(c, &Component::OnEnable);
    if (!c._loop.started) Engine::Get().QueueStart(c);
}

void Lifecycle::Deactivate(Component& c) {
    if (!c._loop.onEnableCalled) return;
    c._loop.onEnableCalled = false;
    Call(c, &Component::OnDisable);
}

} // namespace engine
