#pragma once
// The device's vibrator as the framework uses it: a timed vibration (a one-shot effect with
// the system's default amplitude on API level 26 and later, the plain duration call before),
// the system's default vibration, and an on/off switch that silences both.

#include <cstdint>

namespace framework {

class AndroidVibrator {
public:
    // Reads the API level and, from level 26, the effect's amplitude constant.
    AndroidVibrator();

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }

    // The three floats are ignored.
    void Vibrate(int64_t milliseconds, float a, float b, float c);
    void VibrateDefault();
    // Called when the application returns from a pause; nothing to do on this platform.
    void OnResume() {}

    int32_t EffectAmplitude() const { return _effectAmplitude; }
    bool HasEffectClass() const { return _hasEffectClass; }

private:
    bool _enabled = true;
    bool _hasEffectClass = false;
    int32_t _effectAmplitude = 0;
};

} // namespace framework
