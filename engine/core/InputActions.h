#pragma once
// Input actions: a named 2D value bound to one or more virtual controls, and the
// player-input component that raises its actions to game code. A "Move" action goes
// Started (and at once Performed) when its value leaves zero, Performed on each
// change, and Canceled, with the value back at zero, when it returns to zero.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputModule;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction {
public:
    // Bound to every path given; the value is that of the most actuated control.
    InputAction(std::string name, std::vector<std::string> controlPaths);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& ControlPaths() const { return _paths; }
    // Vector2, float (the length) or bool (off zero).
    template <class T> T ReadValue() const;
    InputActionPhase Phase() const { return _phase; }
    bool Enabled() const { return _module != nullptr; }

    // Needs a running engine. A control already off zero starts the action at the
    // next flush of the input module (the next input dispatch at the latest).
    void Enable();
    // Silent: the value goes to zero without a Canceled.
    void Disable();

    // Started, Performed and Canceled, with the action in that phase.
    Event<InputAction, const InputAction&> OnTriggered;

private:
    friend class InputModule;
    // Re-reads the bound controls and raises the phase changes.
    void Update();
    bool IsBoundTo(int control) const;
    void Raise(InputActionPhase phase);

    std::string _name;
    std::vector<std::string> _paths;
    std::vector<int> _controls; // resolved at Enable
    InputModule* _module = nullptr;
    InputActionPhase _phase = InputActionPhase::Disabled;
    Vector2 _value;
    bool _needsUpdate = false;
};

template <class T> T InputAction::ReadValue() const {
    static_assert(sizeof(T) == 0, "InputAction::ReadValue supports Vector2, float and bool");
    return T{};
}
template <> Vector2 InputAction::ReadValue<Vector2>() const;
template <> float InputAction::ReadValue<float>() const;
template <> bool InputAction::ReadValue<bool>() const;

// Raises its actions' phase changes through OnActionTriggered while enabled. It
// starts with "Move", bound to the on-screen stick and the keyboard move composite.
class PlayerInput : public Behaviour {
public:
    static constexpr std::string_view MoveActionName = "Move";

    PlayerInput();
    ~PlayerInput() override;

    Event<PlayerInput, const InputAction&> OnActionTriggered;

    // Null when no action has that name.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    // Enabled at once when this component is.
    InputAction& AddAction(std::string name, std::vector<std::string> controlPaths);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<InputAction>> _actions;
};

} // namespace engine
