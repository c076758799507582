#pragma once
// Reading and writing PCM WAV files (RIFF): 8- or 16-bit integer samples, any channel
// count. Decoded samples are always 16-bit.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct PcmData {
    int Channels = 1;
    int Frequency = 22050;
    std::vector<int16_t> Samples; // interleaved by channel
};

// Throws SerializationError on anything that is not a PCM WAV file it can read.
PcmData DecodeWav(std::span<const uint8_t> bytes);
// A 16-bit PCM file. Throws ArgumentError for what a WAV header cannot describe: no
// channels or no rate, over 65535 channels, a partial frame, or over 4 GiB of samples.
std::vector<uint8_t> EncodeWav(const PcmData& pcm);

} // namespace engine
