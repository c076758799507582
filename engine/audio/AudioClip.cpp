/*
 * Builds clips through factories that check their arguments, since the constructor stores what it
 * is given. Tones and WAV bytes become 16-bit samples first and then pass through
 * CreateFromSamples, so they share its checks and its length formula. A silent clip takes its
 * length from the caller.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ToneSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(Key, std::string name, std::vector<int16_t> samples, int channels, int frequency,
                     double length)
    : Object(std::move(name)), _samples(std::move(samples)), _channels(channels), _frequency(frequency),
      _length(length) {}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds, int frequency) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(lengthSeconds >= 0) || !std::isfinite(lengthSeconds))
        throw ArgumentOutOfRangeError("AudioClip: the length must be a finite number of seconds, 0 or more");
    if (frequency <= 0) throw ArgumentOutOfRangeError("AudioClip: the sample rate must be positive");
    // One channel even without samples, because SampleFrames divides by the channel count.
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::vector<int16_t>{}, 1, frequency,
                                       static_cast<double>(lengthSeconds));
}

std::shared_ptr<AudioClip> AudioClip::CreateFromSamples(std::string name, std::vector<int16_t> samples,
                                                        int channels, int frequency) {
    // Has to come before the remainder below, which would divide by zero for 0 channels.
    if (channels <= 0 || frequency <= 0)
        throw ArgumentOutOfRangeError("AudioClip: the channel count and the sample rate must be positive");
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw ArgumentError("AudioClip: the sample count is not a whole number of frames");
    // 44100 samples in 2 channels are 22050 frames, which at 22050 Hz last 1 second.
    const double length =
        static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / frequency;
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels, frequency,
                                       length);
}

std::shared_ptr<AudioClip> AudioClip::CreateTone(std::string name, const ToneSpec& spec) {
    return CreateFromSamples(std::move(name), SynthesizeTone(spec), 1, spec.Frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, std::span<const uint8_t> bytes) {
    PcmData pcm = DecodeWav(bytes);
    return CreateFromSamples(std::move(name), std::move(pcm.Samples), pcm.Channels, pcm.Frequency);
}

} // namespace engine
