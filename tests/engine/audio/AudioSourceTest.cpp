/*
 * Plays AudioSource components against a null backend that records voices, gains, starts, stops
 * and seeks, with no sound device. A source's own state, such as IsPlaying() and Time(), answers
 * at once, while the backend learns of a change at the next Step(), so tests step before they read
 * its voices. The fixed frame length lets the tests name the exact frame where a clip ends. The
 * backend is set globally but belongs to the fixture, so it is set and cleared with each test.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Frames of 1/64 s: a second is exactly 64 frames, so the end of a clip falls on a frame.
class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSourceTest() : EngineFixture(1.0 / 64) { AudioBackend::SetCurrent(&backend); }
    // The time scale and the current backend are global. The backend pointer must be cleared here
    // because the member it points to is destroyed right after this body.
    ~AudioSourceTest() override {
        Time::SetTimeScale(1);
        AudioBackend::SetCurrent(nullptr);
    }

    // Play on awake is on by default, so it is switched off before the clip is set and each test
    // starts its own play.
    AudioSource* MakeSource(const AudioClip* clip, AudioMixerGroup* group = nullptr) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        s->SetOutputAudioMixerGroup(group);
        return s;
    }

    NullAudioBackend backend;
    // Sources are given a raw pointer, so the fixture owns the clip for the length of the test.
    std::shared_ptr<AudioClip> second = AudioClip::CreateSilent("one_second", 1.0f);
};

TEST_F(AudioSourceTest, MinusSixDecibelsOnTheSeGroupHalvesTheGainTheBackendIsGiven) {
    auto mixer = AudioMixer::CreateDefault();
    AudioMixerGroup* se = mixer->FindMatchingGroups("SE").at(0);
    AudioSource* s = MakeSource(second.get(), se);
    s->SetVolume(0.8f);
    s->Play();
    Step();
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_NEAR(backend.Voices()[0].Gain, 0.8f, 1e-6f);

    ASSERT_TRUE(mixer->SetFloat("SEVolume", -6.0206f));
    Step();
    EXPECT_NEAR(s->EffectiveGain(), 0.4f, 1e-4f);
    EXPECT_NEAR(backend.Voices()[0].Gain, 0.4f, 1e-4f);

    // The master's level multiplies down the chain; a sibling group's does not.
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
    ASSERT_TRUE(mixer->SetFloat("BGMVolume", -80.0f));
    Step();
    EXPECT_NEAR(backend.Voices()[0].Gain, 0.2f, 1e-4f);
}

struct EndCase {
    const char* name;
    float timeScale;
    friend std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }
};

class ClipEndTest : public AudioSourceTest, public testing::WithParamInterface<EndCase> {};

// Frame 63 is at 63/64 s and still plays; frame 64 reaches 1 s, ends the play, rewinds to 0 and
// stops the voice once. The same counts hold at time scales 0 and 4, so playback does not follow
// scaled time.
TEST_P(ClipEndTest, AOneSecondClipStopsAfterOneSecondOfUnscaledTime) {
    Time::SetTimeScale(GetParam().timeScale);
    AudioSource* s = MakeSource(second.get());
    s->Play();
    Step(63);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 63.0f / 64, 1e-5f);
    ASSERT_EQ(backend.Voices().size(), 1u);
    Step();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    EXPECT_TRUE(backend.Voices().empty());
    EXPECT_EQ(backend.StopCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ClipEndTest,
                         testing::Values(EndCase{"Normal", 1.0f}, EndCase{"Stopped", 0.0f},
                                         EndCase{"Fast", 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, SetTimeSeeksWhilePlayingAndTheBackendSeesTheJump) {
    AudioSource* s = MakeSource(second.get());
    s->Play();
    Step(8);
    ASSERT_EQ(backend.SeekCount(), 0);
    s->SetTime(0.5f);
    EXPECT_FLOAT_EQ(s->Time(), 0.5f);
    Step();
    EXPECT_EQ(backend.SeekCount(), 1);
    ASSERT_EQ(backend.Voices().size(), 1u);
    // The step that reports the seek also advances one frame, so 31 of the 32 frames from 0.5 s
    // remain.
    EXPECT_NEAR(backend.Voices()[0].Position, 0.5 + 1.0 / 64, 1e-9);
    // Half a second is left from the seek point.
    Step(30);
    EXPECT_TRUE(s->IsPlaying());
    Step(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, SetTimeWhileStoppedIsWhereTheNextPlayStarts) {
    AudioSource* s = MakeSource(second.get());
    s->SetTime(0.75f);
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.75f);
    // From 0.75 s, 16 frames are left: 15 still play and the next one ends it.
    Step(15);
    EXPECT_TRUE(s->IsPlaying());
    Step();
    EXPECT_FALSE(s->IsPlaying());
    // Out-of-range times clamp to the clip.
    s->SetTime(-3);
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    s->SetTime(7);
    EXPECT_FLOAT_EQ(s->Time(), 1.0f);
}

TEST_F(AudioSourceTest, PausedSourcesHoldTheirPositionAndAreNotPlaying) {
    AudioSource* s = MakeSource(second.get());
    s->Play();
    Step(16);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    Step(100);
    // 16 frames before the pause give 0.25 s, and the 100 paused frames add nothing, so 48 are
    // left after UnPause().
    EXPECT_FLOAT_EQ(s->Time(), 0.25f);
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_TRUE(backend.Voices()[0].Paused);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Step(48);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndNeverEnds) {
    AudioSource* s = MakeSource(second.get());
    s->SetLoop(true);
    s->Play();
    // 208 frames are 3.25 s, which wraps three times to 0.25 s.
    Step(64 * 3 + 16);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.25f, 1e-5f);
    s->SetTime(2.5f); // wraps into the clip
    EXPECT_NEAR(s->Time(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, EachPlayIsANewVoiceAndStopOrDisableEndsIt) {
    AudioSource* s = MakeSource(second.get());
    s->Play();
    Step();
    const uint64_t first = backend.Voices().at(0).Id;
    s->Play(); // again: from the top, as a new play
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    Step();
    EXPECT_NE(backend.Voices().at(0).Id, first);
    EXPECT_EQ(backend.StartCount(), 2);
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsPlaying());
    Step();
    EXPECT_TRUE(backend.Voices().empty());
    // A disabled source refuses to play, with a warning.
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains("disabled"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledWithAClip) {
    auto* g = GameObject::Create("auto");
    // The object is inactive while the component is added, so the clip is in place before
    // activation starts the play.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->SetClip(second.get());
    EXPECT_TRUE(s->PlayOnAwake());
    EXPECT_FALSE(s->IsPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedClipReadsAsNoneAndEndsThePlay) {
    auto clip = AudioClip::CreateSilent("short_lived", 1.0f);
    AudioSource* s = MakeSource(clip.get());
    s->Play();
    Step();
    // Releases the clip while the source still refers to it; the source must report none rather
    // than follow a stale pointer.
    clip.reset();
    EXPECT_EQ(s->Clip(), nullptr);
    EXPECT_FALSE(s->IsPlaying());
    Step();
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(AudioSourceTest, VolumeAndPriorityAreClamped) {
    AudioSource* s = MakeSource(second.get());
    s->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    s->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
    // NaN compares false with everything, so a plain clamp could let it through; the volume must
    // still read as a number.
    s->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
    EXPECT_EQ(s->Priority(), 128);
    s->SetPriority(400);
    EXPECT_EQ(s->Priority(), 256);
}

} // namespace
