/*
 * Forwards haptic calls to a vibrator that exists only after Initialize, so each forwarding method
 * tests for it first.
 */
#include "game/services/VibrationManager.h"

#include "game/base/HiddenText.h"

namespace game {

std::vector<framework::ManagerType> VibrationManager::GetInstanceTypes() {
    return {framework::ManagerType::Of<VibrationManager>(this)};
}

void VibrationManager::Initialize(framework::Context&) {
    Initialize();
}

void VibrationManager::Initialize() {
    // A repeated call replaces the vibrator, and nothing here carries the earlier switch state
    // over.
    _vibrator = std::make_unique<framework::AndroidVibrator>();
}

std::string VibrationManager::GetName() const {
    return Hide("VibrationManager").Reveal();
}

void VibrationManager::ShortVibration(int64_t milliseconds) {
    if (_vibrator) _vibrator->Vibrate(milliseconds, 0.5f, 0.25f, 0);
}

void VibrationManager::Vibration() {
    if (_vibrator) _vibrator->VibrateDefault();
}

void VibrationManager::UpdateEnable(bool enabled) {
    // A change that comes before Initialize is dropped, not remembered for later.
    if (_vibrator) _vibrator->SetEnabled(enabled);
}

void VibrationManager::OnResume() {
    if (_vibrator) _vibrator->OnResume();
}

void VibrationManager::OnApplicationPause(bool paused) {
    // The start of a pause is ignored.
    if (!paused) OnResume();
}

} // namespace game
