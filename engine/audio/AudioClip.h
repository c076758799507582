#pragma once
// A sound: 16-bit samples at a known rate, or only a length (a silent clip, for tests and
// for sounds that have no data yet). Name() is the address the clip was loaded under.

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ToneSpec;

class AudioClip final : public Object {
    struct Key {};

public:
    // A clip of that length with no samples.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds,
                                                   int frequency = 22050);
    // Samples interleaved by channel.
    static std::shared_ptr<AudioClip> CreateFromSamples(std::string name, std::vector<int16_t> samples,
                                                        int channels, int frequency);
    static std::shared_ptr<AudioClip> CreateTone(std::string name, const ToneSpec& spec);
    // The bytes of a PCM WAV file; throws SerializationError when they are not one.
    static std::shared_ptr<AudioClip> LoadWav(std::string name, std::span<const uint8_t> bytes);

    AudioClip(Key, std::string name, std::vector<int16_t> samples, int channels, int frequency,
              double length);

    float Length() const { return static_cast<float>(_length); }
    double LengthSeconds() const { return _length; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames per channel (0 for a silent clip).
    int SampleFrames() const {
        const std::size_t frames = _samples.size() / static_cast<std::size_t>(_channels);
        return frames > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(frames);
    }
    std::span<const int16_t> SampleData() const { return _samples; }
    bool HasSampleData() const { return !_samples.empty(); }

private:
    std::vector<int16_t> _samples;
    int _channels = 1;
    int _frequency = 22050;
    double _length = 0;
};

} // namespace engine
