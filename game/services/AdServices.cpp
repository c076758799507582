/*
 * Holds the published services in a single State that the static accessors read and write. The
 * setters store what they are given without taking ownership of the managers.
 */
#include "game/services/AdServices.h"

#include "engine/core/Ref.h"
#include "game/services/AdManager.h"

#include <utility>

namespace game {

namespace {

struct State {
    // A Ref rather than a plain pointer, so a destroyed manager reads as null; eventLog has no
    // such check.
    engine::Ref<AdManager> adManager;
    EventLogManager* eventLog = nullptr;
    bool movieCapturing = false;
    std::function<void(bool)> joystick;
};

State& S() {
    static State state;
    return state;
}

} // namespace

AdManager* AdServices::GetAdManager() {
    return S().adManager.Get();
}
void AdServices::SetAdManager(AdManager* manager) {
    S().adManager = manager;
}
EventLogManager* AdServices::GetEventLogManager() {
    return S().eventLog;
}
void AdServices::SetEventLogManager(EventLogManager* manager) {
    S().eventLog = manager;
}
bool AdServices::IsMovieCapturing() {
    return S().movieCapturing;
}
void AdServices::SetMovieCapturing(bool capturing) {
    S().movieCapturing = capturing;
}
void AdServices::SetVirtualJoystickEnable(bool enable) {
    // Calling an empty std::function throws, so without a handler the switch is ignored.
    if (S().joystick) S().joystick(enable);
}
void AdServices::SetVirtualJoystickHandler(std::function<void(bool)> handler) {
    S().joystick = std::move(handler);
}
void AdServices::ResetForTests() {
    // Also drops the joystick handler and whatever it captured.
    S() = State{};
}

} // namespace game
