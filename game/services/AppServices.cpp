/*
 * Keeps the services handed to scene components in one State behind static getters and setters.
 * Nothing ties the fields together: setting a manager does not change the initialized flag, which
 * has its own setter.
 */
#include "game/services/AppServices.h"

#include "game/services/SoundManager.h"

namespace game {

namespace {

struct State {
    // Only the sound manager is held through a Ref; the vibration and configuration pointers stay
    // as set until replaced or cleared.
    engine::Ref<SoundManager> sound;
    VibrationManager* vibration = nullptr;
    const GameRemoteConfig* remoteConfig = nullptr;
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

SoundManager* AppServices::GetSoundManager() {
    return S().sound.Get();
}
void AppServices::SetSoundManager(SoundManager* manager) {
    S().sound = manager;
}
VibrationManager* AppServices::GetVibrationManager() {
    return S().vibration;
}
void AppServices::SetVibrationManager(VibrationManager* manager) {
    S().vibration = manager;
}
const GameRemoteConfig* AppServices::RemoteConfig() {
    return S().remoteConfig;
}
void AppServices::SetRemoteConfig(const GameRemoteConfig* config) {
    S().remoteConfig = config;
}
bool AppServices::IsInitialized() {
    return S().initialized;
}
void AppServices::SetInitialized(bool initialized) {
    S().initialized = initialized;
}
void AppServices::ResetForTests() {
    // Returns all four fields to their defaults at once.
    S() = State{};
}

} // namespace game
