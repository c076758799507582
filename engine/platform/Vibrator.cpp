/*
 * Each request either appends one record or raises the ignored count; one-shot arguments out of
 * range throw first and change neither.
 */
#include "engine/platform/Vibrator.h"

#include "engine/core/Errors.h"

#include <string>

namespace engine::platform {

void LocalVibrator::Vibrate(int64_t ms) {
    // A duration of 0 or less is counted as ignored here, while VibrateOneShot throws for the same
    // value.
    if (!_hasVibrator || ms <= 0) {
        ++_ignored;
        return;
    }
    _records.push_back({ms, DefaultAmplitude, VibrationKind::Timed});
}

void LocalVibrator::VibrateOneShot(int64_t ms, int amplitude) {
    // Checked before the vibrator test: the arguments are wrong on every device.
    if (ms <= 0) throw ArgumentOutOfRangeError("A one-shot vibration needs a duration > 0 ms");
    // The default is -1, outside 1..255, so it needs its own exemption; 0 and 256 both throw.
    if (amplitude != DefaultAmplitude && (amplitude < 1 || amplitude > 255)) {
        throw ArgumentOutOfRangeError("A vibration amplitude must be 1..255 or the default, not " +
                                      std::to_string(amplitude));
    }
    if (!_hasVibrator) {
        ++_ignored;
        return;
    }
    _records.push_back({ms, amplitude, VibrationKind::OneShot});
}

void LocalVibrator::VibrateDefault() {
    if (!_hasVibrator) {
        ++_ignored;
        return;
    }
    _records.push_back({DefaultVibrationMs, DefaultAmplitude, VibrationKind::Default});
}

} // namespace engine::platform
