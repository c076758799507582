/*
 * Round-trips PCM through EncodeWav and DecodeWav, then checks what the decoder accepts and how it
 * refuses damaged input. The damaged cases start from a file the encoder made and patch or cut it
 * at fixed offsets, which works because the encoder writes a 44-byte header followed by the
 * samples. Their errors are matched by type and by a fragment of the message.
 */
#include "engine/audio/WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

using namespace engine;

namespace {

// Writes little-endian, as WAV fields are stored: 1000 becomes E8 03 00 00. The vector must
// already reach past at + 3.
void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

PcmData Stereo() {
    PcmData pcm;
    pcm.Channels = 2;
    pcm.Frequency = 22050;
    pcm.Samples = {0, -1, 32767, -32768, 1234, -4321, 7, 8};
    return pcm;
}

TEST(WavFileTest, EncodeThenDecodeGivesTheSamePcm) {
    for (const PcmData& pcm : {Stereo(), PcmData{1, 44100, {}}, PcmData{1, 8000, {5, -5, 300}}}) {
        const std::vector<uint8_t> bytes = EncodeWav(pcm);
        // The header is 12 bytes of RIFF, 24 of format chunk and 8 of data chunk header; two bytes
        // follow per sample.
        EXPECT_EQ(bytes.size(), 44 + pcm.Samples.size() * 2);
        const PcmData back = DecodeWav(bytes);
        EXPECT_EQ(back.Channels, pcm.Channels);
        EXPECT_EQ(back.Frequency, pcm.Frequency);
        EXPECT_EQ(back.Samples, pcm.Samples);
    }
}

TEST(WavFileTest, ReadsEightBitFilesAndSkipsUnknownChunksWithTheirPadding) {
    // An 8-bit mono file with an odd-sized "LIST" chunk before the data.
    std::vector<uint8_t> b = EncodeWav(PcmData{1, 11025, {}});
    PutU16(b, 32, 1); // block align
    PutU16(b, 34, 8); // bits
    // Cuts the encoder's empty data chunk, leaving the RIFF header and the format chunk.
    b.resize(36);
    // The chunk declares 3 bytes and a fourth pads it to an even length. Without skipping that
    // byte the decoder would look for the data chunk one byte early.
    const char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    b.insert(b.end(), std::begin(list), std::end(list));
    const char data[] = {'d', 'a', 't', 'a', 3, 0, 0, 0};
    b.insert(b.end(), std::begin(data), std::end(data));
    b.push_back(128);
    b.push_back(255);
    b.push_back(0);
    // The RIFF size leaves out the first 8 bytes, so it is set once the file is whole: 59 - 8 =
    // 51.
    PutU32(b, 4, static_cast<uint32_t>(b.size() - 8));
    const PcmData pcm = DecodeWav(b);
    EXPECT_EQ(pcm.Frequency, 11025);
    // 8-bit samples are unsigned around 128, so each becomes (v - 128) * 256: 255 gives 32512 and
    // 0 gives -32768.
    EXPECT_EQ(pcm.Samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

struct Malformed {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message; // a fragment of the error's text
    friend std::ostream& operator<<(std::ostream& os, const Malformed& m) { return os << m.name; }
};

class MalformedWavTest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedWavTest, FailsWithASerializationErrorThatSaysWhy) {
    std::vector<uint8_t> b = EncodeWav(Stereo());
    GetParam().damage(b);
    try {
        DecodeWav(b);
        FAIL() << "decoded a malformed file";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // A clip made from the bytes fails the same way.
    EXPECT_THROW(AudioClip::LoadWav("bad", b), SerializationError);
}

// Offsets into the encoded file: 16 is the format chunk's size, 20 the format tag, 22 the
// channels, 34 the bits, 40 the data size. The undamaged file is 60 bytes, so cutting it to 50
// leaves 6 of the 16 data bytes declared. Renaming the format chunk makes the decoder meet the
// data chunk first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWavTest,
    testing::Values(Malformed{"Empty", [](auto& b) { b.clear(); }, "RIFF"},
                    Malformed{"NotRiff", [](auto& b) { b[0] = 'X'; }, "RIFF"},
                    Malformed{"NotWave", [](auto& b) { b[8] = 'A'; }, "RIFF/WAVE"},
                    Malformed{"Float", [](auto& b) { PutU16(b, 20, 3); }, "not integer PCM"},
                    Malformed{"TwentyFourBit", [](auto& b) { PutU16(b, 34, 24); }, "24 bits"},
                    Malformed{"NoChannels", [](auto& b) { PutU16(b, 22, 0); }, "no channels"},
                    Malformed{"ShortFormat", [](auto& b) { PutU32(b, 16, 8); }, "too short"},
                    Malformed{"DataPastTheEnd", [](auto& b) { PutU32(b, 40, 1000); }, "past the end"},
                    Malformed{"Truncated", [](auto& b) { b.resize(50); }, "past the end"},
                    Malformed{"NoData", [](auto& b) { b.resize(36); }, "no data chunk"},
                    Malformed{"NoFormat", [](auto& b) { std::memcpy(&b[12], "junk", 4); },
                              "before its format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavFileTest, EncodeRefusesWhatAHeaderCannotHold) {
    EXPECT_THROW(EncodeWav(PcmData{0, 22050, {}}), ArgumentError);
    EXPECT_THROW(EncodeWav(PcmData{1, 0, {}}), ArgumentError);
    // The channel count is a 16-bit field, so 70000 cannot be stored.
    EXPECT_THROW(EncodeWav(PcmData{70000, 22050, {}}), ArgumentError);
    // Three samples do not fill whole stereo frames.
    EXPECT_THROW(EncodeWav(PcmData{2, 22050, {1, 2, 3}}), ArgumentError);
    // 2^31 Hz × 2 channels × 2 bytes passes 32 bits.
    EXPECT_THROW(EncodeWav(PcmData{2, 2147483647, {}}), ArgumentError);
}

TEST(WavFileTest, AClipFromAWavKnowsItsLengthAndFormat) {
    PcmData pcm;
    pcm.Frequency = 22050;
    pcm.Samples.assign(11025, 100);
    const auto clip = AudioClip::LoadWav("half", EncodeWav(pcm));
    EXPECT_EQ(clip->Name(), "half");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->SampleFrames(), 11025);
}

} // namespace
