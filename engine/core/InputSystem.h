#pragma once
// Virtual device controls by path. The on-screen stick writes its vector here, the
// desktop backend writes keyboard movement, and input actions bound to a path read it
// (see InputModule for when a write reaches them).

#include "engine/math/Vector2.h"

#include <string_view>

namespace engine {

class InputSystem {
public:
    // The stick control the "Move" action is bound to; the on-screen stick writes it.
    static constexpr std::string_view LeftStickPath = "<Gamepad>/leftStick";
    // WASD and the arrow keys as one vector, kept by the input module from key events.
    static constexpr std::string_view KeyboardMovePath = "<Keyboard>/move";

    // Needs a running engine (InvalidOperationError otherwise).
    static void SetControlValue(std::string_view controlPath, Vector2 v);
    // (0, 0) for a control never written.
    static Vector2 ControlValue(std::string_view controlPath);
};

} // namespace engine
