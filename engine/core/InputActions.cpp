/*
 * Turns control values into action phases and hands them to listeners. Enabling an action resolves
 * its paths to control indices and registers it with the InputModule, whose flush then calls
 * Update for each write to a bound control. Update rereads the bound controls, compares the
 * strongest with the stored value and raises what changed. PlayerInput owns its actions, relays
 * their events through its own and enables or disables them along with itself.
 */
#include "engine/core/InputActions.h"

#include "engine/core/InputModule.h"
#include "engine/core/InputSystem.h"

#include <algorithm>

namespace engine {

InputAction::InputAction(std::string name, std::vector<std::string> controlPaths)
    : _name(std::move(name)), _paths(std::move(controlPaths)) {}

InputAction::~InputAction() {
    Disable();
}

template <> Vector2 InputAction::ReadValue<Vector2>() const {
    return _value;
}
template <> float InputAction::ReadValue<float>() const {
    return _value.Magnitude();
}
template <> bool InputAction::ReadValue<bool>() const {
    return !_value.IsNearlyZero();
}

void InputAction::Enable() {
    // A second Enable does nothing, so a running action keeps its phase and value.
    if (_module != nullptr) return;
    InputModule& m = InputModule::Get();
    _controls.clear();
    for (const auto& p : _paths)
        _controls.push_back(m.ControlIndex(p));
    _module = &m;
    _phase = InputActionPhase::Waiting;
    _value = Vector2::Zero();
    _needsUpdate = true;
    m.Register(*this);
}

void InputAction::Disable() {
    // Also the way out for an action that outlived its module, since the module's destructor
    // clears this pointer.
    if (_module == nullptr) return;
    InputModule* m = _module;
    _module = nullptr;
    _phase = InputActionPhase::Disabled;
    _value = Vector2::Zero();
    _needsUpdate = false;
    m->Unregister(*this);
}

bool InputAction::IsBoundTo(int control) const {
    return std::find(_controls.begin(), _controls.end(), control) != _controls.end();
}

void InputAction::Raise(InputActionPhase phase) {
    _phase = phase;
    OnTriggered.Invoke(*this);
}

void InputAction::Update() {
    if (_module == nullptr) return;
    // The most actuated binding wins; on a tie the first listed.
    Vector2 v = Vector2::Zero();
    for (int c : _controls) {
        // Reads the applied value, not the latest one written, so queued writes are seen one at a
        // time.
        const Vector2 cv = _module->AppliedValue(c);
        // With (0.6, 0) listed before (0, 1), the squared lengths 0.36 and 1 pick the second.
        if (cv.SqrMagnitude() > v.SqrMagnitude()) v = cv;
    }
    const bool zero = v.IsNearlyZero();
    switch (_phase) {
    case InputActionPhase::Waiting:
    case InputActionPhase::Canceled:
        if (zero) return;
        _value = v;
        Raise(InputActionPhase::Started);
        // A handler may have disabled the action or moved it on.
        if (_phase == InputActionPhase::Started) Raise(InputActionPhase::Performed);
        return;
    case InputActionPhase::Started:
    case InputActionPhase::Performed:
        if (zero) {
            _value = Vector2::Zero();
            Raise(InputActionPhase::Canceled);
            // Canceled lasts only while the handlers run; the check leaves alone a phase that a
            // handler set, such as Disabled.
            if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
        } else if (!(v == _value)) {
            _value = v;
            Raise(InputActionPhase::Performed);
        }
        return;
    case InputActionPhase::Disabled:
        return;
    }
}

PlayerInput::PlayerInput() {
    AddAction(std::string(MoveActionName),
              {std::string(InputSystem::LeftStickPath), std::string(InputSystem::KeyboardMovePath)});
}

PlayerInput::~PlayerInput() = default;

InputAction* PlayerInput::FindAction(std::string_view name) const {
    for (const auto& a : _actions) {
        if (a->Name() == name) return a.get();
    }
    return nullptr;
}

InputAction& PlayerInput::AddAction(std::string name, std::vector<std::string> controlPaths) {
    auto action = std::make_unique<InputAction>(std::move(name), std::move(controlPaths));
    InputAction& a = *action;
    a.OnTriggered.Add(*this, [this](const InputAction& which) { OnActionTriggered.Invoke(which); });
    _actions.push_back(std::move(action));
    // An action added while the component is already enabled would otherwise stay off until the
    // next OnEnable.
    if (IsActiveAndEnabled()) a.Enable();
    return a;
}

void PlayerInput::OnEnable() {
    for (auto& a : _actions)
        a->Enable();
}

void PlayerInput::OnDisable() {
    for (auto& a : _actions)
        a->Disable();
}

} // namespace engine
