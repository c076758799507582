#pragma once
// Short haptic taps for play (enemy contact, cleaning, pick-ups), behind the player's
// vibration switch. A manager of the context, filed under its own type. Owns its own
// vibrator, made by Initialize; before that every call does nothing. Main thread only.
#include "framework/core/AndroidVibrator.h"
#include "framework/core/ManagerBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class VibrationManager final : public framework::ManagerBase {
public:
    std::vector<framework::ManagerType> GetInstanceTypes() override;
    // Makes the vibrator; the context is not read.
    void Initialize(framework::Context& context) override;
    void Initialize();
    std::string GetName() const override;

    // One tap of the given length; nothing while the switch is off or without a vibrator.
    void ShortVibration(int64_t milliseconds);
    // The device's default vibration, behind the same switch.
    void Vibration();
    void UpdateEnable(bool enabled);
    // The application came back from a pause.
    void OnResume();

    // A return from a pause calls OnResume.
    void OnApplicationPause(bool paused) override;

    bool IsEnabled() const { return _vibrator && _vibrator->Enabled(); }

private:
    std::unique_ptr<framework::AndroidVibrator> _vibrator;
};

} // namespace game
