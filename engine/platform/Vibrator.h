#pragma once
// The device's vibrator: a plain timed vibration, a one-shot effect with an amplitude
// (newer systems), and the system's default vibration. LocalVibrator is the stand-in: it
// records each vibration instead of shaking anything.

#include <cstdint>
#include <vector>

namespace engine::platform {

// The amplitude that means "the device's default strength".
inline constexpr int DefaultAmplitude = -1;
// How long the stand-in's default vibration lasts.
inline constexpr int64_t DefaultVibrationMs = 400;

enum class VibrationKind { Timed, OneShot, Default };

struct VibrationRecord {
    int64_t Milliseconds = 0;
    int Amplitude = DefaultAmplitude;
    VibrationKind Kind = VibrationKind::Timed;
    bool operator==(const VibrationRecord&) const = default;
};

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(int64_t ms) = 0;
    // amplitude 1..255, or DefaultAmplitude; ms > 0. Anything else throws
    // ArgumentOutOfRangeError, as the system's effect factory refuses it.
    virtual void VibrateOneShot(int64_t ms, int amplitude) = 0;
    virtual void VibrateDefault() = 0;
    virtual const std::vector<VibrationRecord>& Recorded() const = 0;
};

class LocalVibrator final : public Vibrator {
public:
    explicit LocalVibrator(bool hasVibrator = true) : _hasVibrator(hasVibrator) {}

    bool HasVibrator() const override { return _hasVibrator; }
    // Without a vibrator every call does nothing. A duration of 0 or less vibrates nothing.
    void Vibrate(int64_t ms) override;
    void VibrateOneShot(int64_t ms, int amplitude) override;
    void VibrateDefault() override;
    const std::vector<VibrationRecord>& Recorded() const override { return _records; }

    void SetHasVibrator(bool has) { _hasVibrator = has; }
    // Calls that vibrated nothing (no vibrator, or no duration).
    int IgnoredCount() const { return _ignored; }
    void Clear() { _records.clear(); }

private:
    bool _hasVibrator;
    int _ignored = 0;
    std::vector<VibrationRecord> _records;
};

} // namespace engine::platform
