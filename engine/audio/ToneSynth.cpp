/*
 * Renders each note sample by sample into one mono 16-bit buffer. FramesOf turns a note's seconds
 * into a sample count for both ToneLength and SynthesizeTone, so the reported length matches the
 * samples produced. Wave gives the raw waveform, which SynthesizeTone then shapes with volume,
 * attack and decay.
 */
#include "engine/audio/ToneSynth.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

// A tone is a short sound held in memory: a note over an hour is a mistake, not a request.
constexpr double kMaxNoteSeconds = 3600;

int FramesOf(const ToneNote& note, int frequency) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(note.Seconds >= 0)) throw ArgumentError("SynthesizeTone: a note has a negative length");
    const double frames = std::round(static_cast<double>(note.Seconds) * frequency);
    // Both limits are tested before the cast, because converting a double that int cannot hold is
    // undefined. A full hour at 22050 Hz is 79380000 frames and fits; at 1000000 Hz it would not.
    if (!(note.Seconds <= kMaxNoteSeconds) || frames > std::numeric_limits<int>::max())
        throw ArgumentOutOfRangeError("SynthesizeTone: a note is too long");
    return static_cast<int>(frames);
}

double Wave(Waveform wave, double phase, RandomGenerator& noise) {
    const double cycle = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Waveform::Sine:
        return std::sin(2 * std::numbers::pi * cycle);
    case Waveform::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Waveform::Triangle:
        // Rises from -1 to 1 over the first half cycle and falls back over the second; 0.25 and
        // 0.75 both give 0.
        return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    case Waveform::Noise:
        return noise.NextFloat() * 2.0 - 1.0;
    }
    return 0;
}

} // namespace

double ToneLength(const ToneSpec& spec) {
    if (spec.Frequency <= 0) throw ArgumentError("SynthesizeTone: the sample rate must be positive");
    int64_t frames = 0;
    for (const ToneNote& note : spec.Notes)
        frames += FramesOf(note, spec.Frequency);
    return static_cast<double>(frames) / spec.Frequency;
}

std::vector<int16_t> SynthesizeTone(const ToneSpec& spec) {
    if (spec.Frequency <= 0) throw ArgumentError("SynthesizeTone: the sample rate must be positive");
    std::vector<int16_t> out;
    // One generator serves the whole tone, so a noise note's samples depend on the noise notes
    // before it.
    RandomGenerator noise(spec.NoiseSeed);
    const double rate = spec.Frequency;
    // A short fade at the end of decaying notes keeps them from ending in a click.
    const double release = 0.003;
    for (const ToneNote& note : spec.Notes) {
        const int frames = FramesOf(note, spec.Frequency);
        double phase = 0; // in cycles, carried across the note so glides stay smooth
        for (int i = 0; i < frames; ++i) {
            const double t = i / rate;
            // Reaches exactly 1 on the last sample; a one-sample note stays at StartHz instead of
            // dividing by zero.
            const double along = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0;
            const double hz = note.StartHz + (note.EndHz - note.StartHz) * along;
            double level = note.Volume;
            if (note.AttackSeconds > 0) level *= std::min(1.0, t / note.AttackSeconds);
            if (note.DecaySeconds > 0) {
                level *= std::exp(-t / note.DecaySeconds);
                // Zero on the last sample, so a decaying note ends in silence.
                const double left = (frames - 1 - i) / rate;
                if (left < release) level *= left / release;
            }
            const double v = Wave(note.Wave, phase, noise) * level;
            phase += hz / rate;
            const int sample = Mathf::RoundToInt(static_cast<float>(v * 32767.0));
            out.push_back(static_cast<int16_t>(std::clamp(sample, -32768, 32767)));
        }
    }
    return out;
}

} // namespace engine
