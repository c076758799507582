#pragma once
// Short haptic taps for play (enemy contact, cleaning, pick-ups), behind the player's
// vibration switch. Owns its own vibrator, made by Initialize; before that every call does
// nothing. Main thread only.
#include "framework/core/AndroidVibrator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class VibrationManager {
public:
    void Initialize();
    std::string GetName() const;

    // One tap of the given length; nothing while the switch is off or without a vibrator.
    void ShortVibration(int64_t milliseconds);
    // The device's default vibration, behind the same switch.
    void Vibration();
    void UpdateEnable(bool enabled);
    // The application came back from a pause.
    void OnResume();

    bool IsEnabled() const { return _vibrator && _vibrator->Enabled(); }

private:
    std::unique_ptr<framework::AndroidVibrator> _vibrator;
};

} // namespace game
