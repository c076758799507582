/*
 * Checks audio clips from file to loaded asset: WAV files, synthesised tones and silent clips are
 * registered under an address, loaded asynchronously, and compared with known lengths and samples.
 * The registry is static state, so the fixture resets it around each test and points it at a
 * temporary folder. A test writes its files, registers them, starts the load, and calls Step()
 * before it reads the result. The synthesiser tests need no engine, and the catalogue test reads
 * the real assets folder instead.
 */
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/ToneSynth.h"
#include "engine/audio/WavFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "tools/make_tones/ToneCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

// Binary mode keeps bytes such as 0x0A from being translated on platforms that do so. The stream
// closes on return, so the file is complete before a test loads it.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class AudioClipAssetTest : public testing_support::EngineFixture {
protected:
    // dir is built before this body runs, so its path is ready here even though it is declared
    // further down. The root is set after the reset, so that the reset cannot undo it.
    AudioClipAssetTest() {
        AssetRegistry::ResetForTests();
        AssetRegistry::SetAssetsRoot(dir.Path());
    }
    // The body runs before dir is destroyed, so the registry is reset while the folder still
    // exists.
    ~AudioClipAssetTest() override { AssetRegistry::ResetForTests(); }
    testing_support::TempDir dir{"clips"};
};

TEST_F(AudioClipAssetTest, AWavClipLoadsByItsAddressAndIsNamedByIt) {
    PcmData pcm;
    pcm.Samples.assign(22050 / 2, 10);
    std::filesystem::create_directories(dir / "audio");
    WriteBytes(dir / "audio/pickup.wav", EncodeWav(pcm));
    AudioClipRegistry::RegisterWav("se_pickup", "audio/pickup.wav");
    auto op = Assets::LoadAssetAsync<AudioClip>("se_pickup");
    EXPECT_FALSE(op.IsDone()); // a first load completes at the next update phase
    Step();
    ASSERT_EQ(op.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(op.Result()->Name(), "se_pickup");
    EXPECT_FLOAT_EQ(op.Result()->Length(), 0.5f);
}

TEST_F(AudioClipAssetTest, AMalformedOrMissingFileFailsTheLoad) {
    // Twelve bytes hold the RIFF/WAVE header and no chunk, so the decoder gets past the header and
    // then finds no format.
    WriteBytes(dir / "broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    AudioClipRegistry::RegisterWav("broken", "broken.wav");
    // Registering a path with no file behind it succeeds; the failure appears when the clip is
    // loaded.
    AudioClipRegistry::RegisterWav("missing", "missing.wav");
    auto broken = Assets::LoadAssetAsync<AudioClip>("broken");
    auto missing = Assets::LoadAssetAsync<AudioClip>("missing");
    Step();
    EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW(std::rethrow_exception(broken.OperationException()), SerializationError);
    // A path that climbs out of the assets root is refused at registration, before any load.
    EXPECT_THROW(AudioClipRegistry::RegisterWav("escape", "../outside.wav"), ArgumentError);
    EXPECT_TRUE(log.Contains("WAV has no format chunk"));
}

TEST_F(AudioClipAssetTest, SynthesisedAndSilentClipsHaveTheirKnownLengths) {
    ToneSpec spec;
    // A default note lasts 0.1 s, so with the second set to 0.4 s the tone is 0.5 s, or 11025
    // frames.
    spec.Notes = {ToneNote{}, ToneNote{}};
    spec.Notes[1].Seconds = 0.4f;
    AudioClipRegistry::RegisterTone("tone", spec);
    AudioClipRegistry::RegisterSilent("quiet", 2.0f);
    auto tone = Assets::LoadAssetAsync<AudioClip>("tone");
    auto quiet = Assets::LoadAssetAsync<AudioClip>("quiet");
    Step();
    ASSERT_TRUE(tone.IsDone() && quiet.IsDone());
    EXPECT_NEAR(tone.Result()->Length(), 0.5f, 1e-6f);
    EXPECT_EQ(tone.Result()->SampleFrames(), 22050 / 2);
    EXPECT_FLOAT_EQ(quiet.Result()->Length(), 2.0f);
    EXPECT_FALSE(quiet.Result()->HasSampleData());
}

TEST(ToneSynthTest, TheSameSpecGivesTheSameSamplesWithinFullScale) {
    ToneSpec spec;
    // The notes last 0.2 s and 0.1 s: 0.3 s at 22050 Hz is 6615 samples.
    spec.Notes = {ToneNote{200, 2000, 0.2f, 1.0f, Waveform::Square, 0.001f, 0},
                  ToneNote{0, 0, 0.1f, 1.0f, Waveform::Noise, 0.0f, 0.05f}};
    const auto a = SynthesizeTone(spec);
    EXPECT_EQ(a, SynthesizeTone(spec));
    EXPECT_EQ(a.size(), 22050u * 3 / 10);
    EXPECT_NEAR(ToneLength(spec), 0.3, 1e-9);
    // A held full-volume square reaches full scale without wrapping.
    EXPECT_EQ(*std::max_element(a.begin(), a.end()), 32767);
    spec.NoiseSeed = 2;
    EXPECT_NE(a, SynthesizeTone(spec));
}

TEST(ToneSynthTest, BadSpecsFailWithNamedErrors) {
    ToneSpec spec;
    spec.Frequency = 0;
    EXPECT_THROW(SynthesizeTone(spec), ArgumentError);
    // A valid frequency again, so that the next failures can come from the note alone.
    spec.Frequency = 22050;
    spec.Notes = {ToneNote{}};
    spec.Notes[0].Seconds = -1;
    EXPECT_THROW(SynthesizeTone(spec), ArgumentError);
    spec.Notes[0].Seconds = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(SynthesizeTone(spec), ArgumentError);
    spec.Notes[0].Seconds = std::numeric_limits<float>::infinity();
    EXPECT_THROW(ToneLength(spec), ArgumentOutOfRangeError);
}

// The clips under assets/audio/ are the tool's output: small mono files that still
// match the catalogue (a sample may differ by one step between maths libraries).
TEST(ShippedClipsTest, TheShippedClipsMatchTheCatalogueAndStaySmall) {
    const std::filesystem::path folder = AssetRegistry::AssetsRoot() / "audio";
    std::uintmax_t total = 0;
    for (const tools::CatalogueTone& tone : tools::ToneCatalogue()) {
        const auto path = folder / (tone.Address + ".wav");
        auto bytes = AssetRegistry::ReadFile(path);
        ASSERT_TRUE(bytes.has_value()) << path << " is missing: run make_tones";
        total += bytes->size();
        const PcmData pcm =
            DecodeWav(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        EXPECT_EQ(pcm.Channels, 1) << tone.Address;
        EXPECT_EQ(pcm.Frequency, 22050) << tone.Address;
        const auto expected = SynthesizeTone(tone.Spec);
        // The loop below indexes the decoded samples by the expected size, so a mismatch must end
        // the test here.
        ASSERT_EQ(pcm.Samples.size(), expected.size()) << tone.Address;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_LE(std::abs(pcm.Samples[i] - expected[i]), 1) << tone.Address << " sample " << i;
    }
    EXPECT_LT(total, 1536u * 1024u);
}

} // namespace

namespace {

TEST_F(AudioClipAssetTest, AFolderOfWavFilesRegistersEachUnderItsName) {
    std::filesystem::create_directories(dir / "audio/nested");
    PcmData pcm;
    pcm.Samples.assign(2205, 1);
    WriteBytes(dir / "audio/SE_B.wav", EncodeWav(pcm));
    WriteBytes(dir / "audio/SE_A.wav", EncodeWav(pcm));
    WriteBytes(dir / "audio/notes.txt", {'x'});
    WriteBytes(dir / "audio/nested/SE_C.wav", EncodeWav(pcm));
    // Two of the four files count: the text file is passed over and the nested folder is not
    // searched.
    EXPECT_EQ(AudioClipRegistry::RegisterWavFolder("audio"), 2);
    EXPECT_TRUE(AssetRegistry::IsRegistered("SE_A"));
    EXPECT_FALSE(AssetRegistry::IsRegistered("notes"));
    EXPECT_FALSE(AssetRegistry::IsRegistered("SE_C"));
    auto op = Assets::LoadAssetAsync<AudioClip>("SE_B");
    Step();
    ASSERT_EQ(op.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(op.Result()->Name(), "SE_B");
    EXPECT_NEAR(op.Result()->Length(), 0.1f, 1e-6f);

    EXPECT_EQ(AudioClipRegistry::RegisterWavFolder("missing"), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_THROW(AudioClipRegistry::RegisterWavFolder("../audio"), ArgumentError);
}

} // namespace
