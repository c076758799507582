/*
 * Forwards each static call to the running engine's InputModule, which holds all the pointer and
 * key state, so a call made while no engine runs throws from InputModule::Get.
 */
#include "engine/core/Input.h"

#include "engine/core/InputModule.h"

namespace engine {

Vector2 Input::PointerPosition() {
    return InputModule::Get().PointerPosition();
}

bool Input::GetKey(KeyCode key) {
    return InputModule::Get().KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return InputModule::Get().KeyWentDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return InputModule::Get().KeyWentUp(key);
}

void Input::Inject(const PointerEvent& e) {
    InputModule::Get().Inject(e);
}

void Input::InjectKey(KeyCode key, bool down) {
    InputModule::Get().InjectKey(key, down);
}

} // namespace engine
