/*
 * The constructor caches the amplitude once, and later timed vibrations reuse it after choosing
 * the call by API level. Both vibrate methods first check the switch and the hardware, and do
 * nothing if either says no.
 */
#include "framework/core/AndroidVibrator.h"

#include "engine/platform/BuildInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Vibrator.h"
#include "framework/core/PlatformServices.h"

namespace framework {

namespace {
// Android's one-shot vibration effects exist from API level 26 on.
constexpr int32_t OneShotEffectApiLevel = 26;
}

AndroidVibrator::AndroidVibrator() {
    if (PlatformServices::GetOsApiLevel() >= OneShotEffectApiLevel) {
        _hasEffectClass = true;
        // When the system's constant cannot be read, the engine's own default amplitude stands in,
        // so the field is filled on these levels.
        _effectAmplitude =
            engine::platform::BuildInfo::StaticIntField(engine::platform::BuildInfo::VibrationEffectClass,
                                                        engine::platform::BuildInfo::DefaultAmplitudeField)
                .value_or(engine::platform::DefaultAmplitude);
    }
}

void AndroidVibrator::Vibrate(int64_t milliseconds, float, float, float) {
    auto& device = engine::platform::Platform::Vibration();
    if (!_enabled || !device.HasVibrator()) return;
    if (PlatformServices::GetOsApiLevel() >= OneShotEffectApiLevel) {
        device.VibrateOneShot(milliseconds, _effectAmplitude);
    } else {
        device.Vibrate(milliseconds);
    }
}

void AndroidVibrator::VibrateDefault() {
    auto& device = engine::platform::Platform::Vibration();
    if (!_enabled || !device.HasVibrator()) return;
    device.VibrateDefault();
}

} // namespace framework
