/*
 * Drives the audio backend frame by frame: a test hands it the whole list of voices wanted in that
 * frame, then compares the backend's record of a voice with the mixer's own channel state. A voice
 * left out of the next list is stopped, so an empty mix silences everything. The frame number
 * rises by one with each mix, and the clips are held by the tests while voices point at them.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

// The mixer on SDL's dummy device: it plays into nothing, but channels, volumes and
// pauses are real mixer state.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl_test::UseHeadlessDrivers();
        SdlAudioOptions options;
        // Two channels are few enough that a third audible voice has to compete for one.
        options.MaxChannels = 2;
        std::string error;
        audio = SdlAudioBackend::Open(options, error);
        if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one: " << error;
        // Long enough to be playing throughout a test.
        clip = AudioClip::CreateFromSamples("tone", std::vector<int16_t>(22050 * 4, 1000), 1, 22050);
    }

    static AudioVoice Voice(uint64_t id, const AudioClip* c, float gain = 1, int priority = 128) {
        AudioVoice v;
        v.Id = id;
        v.Clip = c;
        v.Gain = gain;
        v.Priority = priority;
        return v;
    }
    void Mix(const std::vector<AudioVoice>& voices) {
        MixState state;
        state.Voices = voices;
        state.Frame = frame++;
        audio->Mix(state);
    }
    // Gives -2 for a voice the backend has no record of, which keeps it apart from -1, a voice
    // that is known but has no channel.
    int ChannelOf(uint64_t id) const {
        const auto* v = audio->FindVoice(id);
        return v != nullptr ? v->Channel : -2;
    }

    ScopedLogCapture log;
    std::unique_ptr<SdlAudioBackend> audio;
    std::shared_ptr<AudioClip> clip;
    int64_t frame = 0;
};

TEST_F(SdlAudioBackendTest, AVoiceFollowsTheMixGainPauseAndStop) {
    AudioVoice v = Voice(1, clip.get(), 0.5f);
    Mix({v});
    const int ch = ChannelOf(1);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Playing(ch), 1);
    EXPECT_EQ(audio->FindVoice(1)->Volume, MIX_MAX_VOLUME / 2);
    // A volume of -1 only asks the mixer for the current value and changes nothing.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);

    v.Gain = 2.0f; // louder than full is full
    v.Paused = true;
    Mix({v});
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Paused(ch), 1);
    v.Paused = false;
    Mix({v});
    EXPECT_EQ(Mix_Paused(ch), 0);
    // Still one start: the changes of gain and pause acted on the running channel.
    EXPECT_EQ(audio->Starts(), 1);

    v.SeekCount = 1;
    // Inside the clip, which lasts four seconds: 22050 * 4 mono samples at 22050 a second.
    v.Position = 1.5;
    Mix({v});
    EXPECT_EQ(audio->Starts(), 2); // restarted at the new position
    EXPECT_EQ(Mix_Playing(ch), 1);

    Mix({});
    EXPECT_EQ(audio->FindVoice(1), nullptr);
    EXPECT_EQ(Mix_Playing(ch), 0);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0);
}

TEST_F(SdlAudioBackendTest, PastTheChannelLimitTheLeastImportantVoiceGoesUnheard) {
    // A lower priority number matters more, so voice 2 at 200 is the first to lose its channel.
    Mix({Voice(1, clip.get(), 1, 128), Voice(2, clip.get(), 1, 200)});
    EXPECT_GE(ChannelOf(1), 0);
    const int lowChannel = ChannelOf(2);
    EXPECT_GE(lowChannel, 0);
    // A more important voice takes the channel of the least important one.
    Mix({Voice(1, clip.get(), 1, 128), Voice(2, clip.get(), 1, 200), Voice(3, clip.get(), 1, 0)});
    EXPECT_EQ(ChannelOf(3), lowChannel);
    EXPECT_EQ(ChannelOf(2), -1);
    // A less important one finds nothing to take.
    Mix({Voice(1, clip.get(), 1, 128), Voice(2, clip.get(), 1, 200), Voice(3, clip.get(), 1, 0),
         Voice(4, clip.get(), 1, 250)});
    EXPECT_EQ(ChannelOf(4), -1);
    EXPECT_EQ(audio->ChannelsAllocated(), 2);
    // A stopped voice frees its channel for the next, and an unheard one gets it back.
    Mix({Voice(3, clip.get(), 1, 0), Voice(5, clip.get())});
    EXPECT_GE(ChannelOf(5), 0);
    Mix({Voice(3, clip.get(), 1, 0), Voice(5, clip.get()), Voice(4, clip.get(), 1, 250)});
    // Voices 3 and 5 hold both channels, at 0 and the default 128, so 250 displaces neither. Voice
    // 4 is heard once 5 leaves the list.
    EXPECT_EQ(ChannelOf(4), -1);
    Mix({Voice(3, clip.get(), 1, 0), Voice(4, clip.get(), 1, 250)});
    EXPECT_GE(ChannelOf(4), 0);
    EXPECT_EQ(Mix_Playing(ChannelOf(4)), 1);
}

TEST_F(SdlAudioBackendTest, SilentClipsAreNotHeardAndFreedClipsLeaveTheCache) {
    auto silent = AudioClip::CreateSilent("silence", 1.0f);
    Mix({Voice(1, silent.get())});
    EXPECT_EQ(ChannelOf(1), -1);
    {
        auto shortClip = AudioClip::CreateFromSamples("blip", std::vector<int16_t>(2205, 500), 1, 22050);
        Mix({Voice(2, shortClip.get())});
        // The silent clip counts as loaded although its voice never got a channel.
        EXPECT_EQ(audio->ClipsLoaded(), 2u);
        // Drops the voice before the clip it points at is freed at the end of the block.
        Mix({});
    }
    // Freed clips need not leave at once; the test only requires them gone after 61 more mixes.
    for (int i = 0; i < 61; ++i)
        Mix({});
    EXPECT_EQ(audio->ClipsLoaded(), 1u); // the silent clip lives on
    silent.reset();
    for (int i = 0; i < 61; ++i)
        Mix({});
    EXPECT_EQ(audio->ClipsLoaded(), 0u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

} // namespace
