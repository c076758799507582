/*
 * Converts between WAV bytes and PcmData, building and reading the little-endian fields byte by
 * byte so the host's byte order does not matter. DecodeWav walks the chunks until it meets sample
 * data, using the format chunk that must come first. EncodeWav checks every limit before it writes
 * a fixed 44-byte header and the samples.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Errors.h"

#include <cstring>
#include <string>

namespace engine {
namespace {

// Does no bounds check: the caller makes sure four bytes exist at that offset. Each byte is
// widened to unsigned before shifting, since a high byte shifted by 24 would not fit a signed int.
uint32_t ReadU32(std::span<const uint8_t> b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // push_back rather than a range insert: GCC 12 at -O2 warns falsely on the latter.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

PcmData DecodeWav(std::span<const uint8_t> bytes) {
    // The size test comes first so that the tag reads stay inside the buffer. The overall size
    // stored at offset 4 is not looked at.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        throw SerializationError("not a WAV file (no RIFF/WAVE header)");
    PcmData pcm;
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks: 8-byte header, then the body padded to an even size.
    while (at + 8 <= bytes.size()) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction so a huge size cannot overflow the sum; the loop condition
        // already guarantees that body is within the file.
        if (size > bytes.size() - body) throw SerializationError("WAV chunk runs past the end of the file");
        if (TagIs(bytes, at, "fmt ")) {
            // The fields read below reach up to byte 15 of the body.
            if (size < 16) throw SerializationError("WAV format chunk is too short");
            const uint16_t format = ReadU16(bytes, body);
            pcm.Channels = ReadU16(bytes, body + 2);
            // A rate above the int range turns negative here and is refused by the check below.
            pcm.Frequency = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
            if (format != 1)
                throw SerializationError("WAV is not integer PCM (format " + std::to_string(format) + ")");
            if (bits != 8 && bits != 16)
                throw SerializationError("WAV sample size " + std::to_string(bits) +
                                         " bits is not supported");
            if (pcm.Channels <= 0 || pcm.Frequency <= 0)
                throw SerializationError("WAV has no channels or no sample rate");
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) throw SerializationError("WAV data comes before its format");
            const std::size_t frameBytes = static_cast<std::size_t>(pcm.Channels) * (bits / 8);
            // Whole frames only: 10 bytes of 16-bit stereo hold two 4-byte frames, so 4 samples
            // are kept and the last 2 bytes dropped. The divisor is never zero, as the format
            // checks require a channel and 8 or 16 bits.
            const std::size_t samples = (size / frameBytes) * pcm.Channels;
            pcm.Samples.resize(samples);
            for (std::size_t i = 0; i < samples; ++i) {
                // Both widths fill the 16-bit range: the 8-bit values 0, 128 and 255 become
                // -32768, 0 and 32512.
                if (bits == 16) {
                    pcm.Samples[i] = static_cast<int16_t>(ReadU16(bytes, body + 2 * i));
                } else {
                    // 8-bit WAV is unsigned around 128.
                    pcm.Samples[i] = static_cast<int16_t>((static_cast<int>(bytes[body + i]) - 128) * 256);
                }
            }
            // The first data chunk ends the decoding; whatever follows it is ignored.
            return pcm;
        }
        // Skips the padding byte after an odd size: a 5-byte body at 20 puts the next header at
        // 26.
        at = body + size + (size & 1u);
    }
    throw SerializationError(haveFormat ? "WAV has no data chunk" : "WAV has no format chunk");
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm) {
    if (pcm.Channels <= 0 || pcm.Frequency <= 0)
        throw ArgumentError("EncodeWav: the channel count and the sample rate must be positive");
    // The header's fields are 16 and 32 bits wide: anything larger cannot be written.
    if (pcm.Channels > 0xFFFF) throw ArgumentError("EncodeWav: more channels than a WAV header can hold");
    // Multiplied in 64 bits, so the product can be compared with the 32-bit limit instead of
    // wrapping first.
    const uint64_t byteRate = static_cast<uint64_t>(pcm.Frequency) * static_cast<uint64_t>(pcm.Channels) * 2;
    if (byteRate > 0xFFFFFFFFull) throw ArgumentError("EncodeWav: the byte rate does not fit a WAV header");
    if (pcm.Samples.size() % static_cast<std::size_t>(pcm.Channels) != 0)
        throw ArgumentError("EncodeWav: the sample count is not a whole number of frames");
    // The 36 leaves room for the header bytes that the RIFF size counts along with the samples.
    if (static_cast<uint64_t>(pcm.Samples.size()) * 2 > 0xFFFFFFFFull - 36)
        throw ArgumentError("EncodeWav: too many samples for one WAV file");
    const auto dataBytes = static_cast<uint32_t>(pcm.Samples.size() * 2);
    const auto channels = static_cast<uint16_t>(pcm.Channels);
    const auto rate = static_cast<uint32_t>(pcm.Frequency);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Everything after this field: 4 bytes of WAVE tag, 24 of format chunk and 8 of data chunk
    // header, then the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // integer PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, static_cast<uint32_t>(byteRate));
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes a sample make this size even, so no padding byte is needed at the end.
    PutU32(out, dataBytes);
    for (int16_t s : pcm.Samples)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}

} // namespace engine
