/*
 * Passes control writes and reads to the running engine's InputModule, which keeps the values and
 * updates bound actions.
 */
#include "engine/core/InputSystem.h"

#include "engine/core/InputModule.h"

namespace engine {

void InputSystem::SetControlValue(std::string_view controlPath, Vector2 v) {
    InputModule::Get().SetControlValue(controlPath, v);
}

Vector2 InputSystem::ControlValue(std::string_view controlPath) {
    return InputModule::Get().ControlValue(controlPath);
}

} // namespace engine
