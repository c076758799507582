#pragma once
// Small synthesised sounds: a tone is a sequence of notes, each a waveform gliding from
// one pitch to another under a short attack and an exponential decay. The same spec
// always gives the same samples (the noise is seeded).

#include <cstdint>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

struct ToneNote {
    float StartHz = 440;
    float EndHz = 440; // glides linearly in pitch over the note
    float Seconds = 0.1f;
    float Volume = 0.5f; // peak, 0..1
    Waveform Wave = Waveform::Sine;
    float AttackSeconds = 0.004f;
    // Seconds for the level to fall to 1/e; 0 holds the level (for loops).
    float DecaySeconds = 0.05f;
};

struct ToneSpec {
    int Frequency = 22050;
    std::vector<ToneNote> Notes; // played one after the other
    uint64_t NoiseSeed = 1;
};

// Mono 16-bit samples. Throws ArgumentError for a rate of 0 or less or a negative length,
// and ArgumentOutOfRangeError for a note over an hour.
std::vector<int16_t> SynthesizeTone(const ToneSpec& spec);
// The length of the tone in seconds.
double ToneLength(const ToneSpec& spec);

} // namespace engine
