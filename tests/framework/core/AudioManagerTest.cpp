// The audio managers: volumes in decibels, the level read back from the mixer, the source pool,
// and the background-music fades.

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/SimpleAudioManager.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using framework::AudioManagerBase;
using framework::SimpleAudioManager;

class AudioManagerTest : public boot_testing::BootFixture {
protected:
    // A manager on a default mixer (optionally holding a master level already), initialised
    // the way the context does it.
    SimpleAudioManager* Make(std::optional<float> masterDb = std::nullopt, int32_t count = 16) {
        // Each call makes a new mixer, context and manager, so a test may call this again in a
        // loop and start with an empty source pool.
        mixer = engine::AudioMixer::CreateDefault();
        // Written before Initialize, so that the manager finds the level already in the mixer.
        if (masterDb) mixer->SetFloat(AudioManagerBase::MasterVolumeParameter, *masterDb);
        Use(MakeSettings({}, std::nullopt, std::nullopt));
        context = engine::GameObject::Create("System")->AddComponent<framework::Context>();
        auto* object = engine::GameObject::Create("Audio");
        auto* manager = object->AddComponent<SimpleAudioManager>();
        // The mixer and the play count have to be set before Initialize, which looks up the
        // mixer's channel groups and throws if one is missing.
        manager->SetMixer(mixer);
        manager->SetMaxSimultaneousPlayCount(count);
        manager->Initialize(*context);
        return manager;
    }
    float Db(std::string_view parameter) const {
        // Starts at a value no test expects, since the levels checked here run from -80 to 0, so a
        // failed read cannot pass for a real level.
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    framework::Context* context = nullptr;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::CreateSilent("clip", 5.0f);
};

// A volume is clamped to 0..1 and written as 20 * log10(volume): 0.5 gives about -6.02 dB. Below
// that there is a floor of -80 dB, so 0.00001, which works out to -100, is written as -80 while
// the stored volume stays 0.00001.
TEST_F(AudioManagerTest, VolumesAreClampedAndWrittenInDecibels) {
    auto* audio = Make();
    struct Case {
        float set, stored, db;
    };
    for (const Case c : {Case{0, 0, -80}, Case{1.5f, 1, 0}, Case{0.5f, 0.5f, -6.0206f}, Case{-1, 0, -80},
                         Case{0.00001f, 0.00001f, -80}, Case{1, 1, 0}}) {
        audio->SetMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio->MasterVolume(), c.stored) << c.set;
        EXPECT_NEAR(Db(AudioManagerBase::MasterVolumeParameter), c.db, 1e-3f) << c.set;
        audio->SetSEVolume(c.set);
        EXPECT_FLOAT_EQ(audio->SEVolume(), c.stored) << c.set;
        EXPECT_NEAR(Db(AudioManagerBase::SeVolumeParameter), c.db, 1e-3f) << c.set;
    }
}

// Clamping alone would turn positive infinity into full volume, so values that are not finite are
// handled apart and become 0.
TEST_F(AudioManagerTest, ANonFiniteVolumeIsSilenceWithAWarning) {
    auto* audio = Make();
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        // Both volumes go back to full first, so the silence checked below must come from the bad
        // value and not from the pass before.
        audio->SetMasterVolume(1);
        audio->SetSEVolume(1);
        log.Clear();
        audio->SetMasterVolume(bad);
        audio->SetSEVolume(bad);
        EXPECT_EQ(audio->MasterVolume(), 0.0f) << bad;
        EXPECT_EQ(audio->SEVolume(), 0.0f) << bad;
        EXPECT_EQ(Db(AudioManagerBase::MasterVolumeParameter), AudioManagerBase::MinDecibels) << bad;
        EXPECT_EQ(Db(AudioManagerBase::SeVolumeParameter), AudioManagerBase::MinDecibels) << bad;
        // One warning for each of the two setters.
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << bad;
    }
}

TEST_F(AudioManagerTest, AFreshManagerReportsTheMastersLevelOfTheMixerWithoutWritingIt) {
    auto* audio = Make(-20.0f);
    // The level is turned back into a volume with 10^(dB / 20), so -20 dB reads as 0.1.
    EXPECT_NEAR(audio->MasterVolume(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(Db(AudioManagerBase::MasterVolumeParameter), -20.0f);
    EXPECT_FLOAT_EQ(audio->SEVolume(), 0.0f);
    EXPECT_EQ(audio->MixerGroups().at(framework::AudioChannel::Se)->Path(), "Master/SE");
    EXPECT_EQ(audio->MixerGroups().at(framework::AudioChannel::Bgm)->Path(), "Master/BGM");
    EXPECT_EQ(audio->MixerGroups().at(framework::AudioChannel::Master)->Path(), "Master");
}

TEST_F(AudioManagerTest, AMixerWithoutAChannelsGroupStopsInitializeWithAnError) {
    Use(MakeSettings({}, std::nullopt, std::nullopt));
    auto* ctx = engine::GameObject::Create("System")->AddComponent<framework::Context>();
    auto* manager = engine::GameObject::Create("Audio")->AddComponent<SimpleAudioManager>();
    manager->SetMixer(engine::AudioMixer::Create("Bare"));
    EXPECT_THROW(manager->Initialize(*ctx), engine::InvalidOperationError);
}

// Sound effects and music draw on the same pool of 16. Once it is full, asking for a source gives
// null, PlaySe returns quietly, and music gets no entry either.
TEST_F(AudioManagerTest, TheSeventeenthSoundEffectWhileSixteenPlayDoesNothing) {
    auto* audio = Make();
    for (int i = 0; i < 16; ++i)
        audio->PlaySe(clip.get(), 1);
    EXPECT_EQ(audio->CreateAudioSource(clip.get(), framework::AudioChannel::Se, false), nullptr);
    audio->PlaySe(clip.get(), 1);
    int playing = 0;
    for (auto* source : audio->GetGameObject().GetComponents<engine::AudioSource>()) {
        // Counts the playing sources and not the components, because a source that has finished
        // could stay on the object for reuse.
        if (source->IsPlaying()) {
            ++playing;
            EXPECT_EQ(source->Priority(), SimpleAudioManager::SePriority);
            EXPECT_EQ(source->OutputAudioMixerGroup(), audio->MixerGroups().at(framework::AudioChannel::Se));
        }
    }
    EXPECT_EQ(playing, 16);
    audio->PlayBgm(clip.get(), 0, 1);
    EXPECT_EQ(audio->BgmAudioSource(), nullptr);
}

TEST_F(AudioManagerTest, ABgmFadeInIsAtHalfVolumeAfterHalfItsTime) {
    auto* audio = Make();
    audio->PlayBgm(clip.get(), 2.0f, 0.8f);
    auto* source = audio->BgmAudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    // 60 frames are one second, half of the 2 second fade, so the volume is half of the 0.8 asked
    // for.
    Step(60);
    EXPECT_NEAR(source->Volume(), 0.4f, 1e-4f);
    // 130 frames in all, past the 120 of the fade; the volume must stop at 0.8 and not climb on.
    Step(70);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    // A second track does not replace the first.
    auto other = engine::AudioClip::CreateSilent("other", 1.0f);
    audio->PlayBgm(other.get(), 0, 1);
    EXPECT_EQ(audio->BgmAudioSource(), source);
    EXPECT_EQ(source->Clip(), clip.get());
}

TEST_F(AudioManagerTest, StopBgmFadesOutThenStopsAndWithoutATrackCompletesAtOnce) {
    auto* audio = Make();
    auto idle = audio->StopBgm(1.0f);
    EXPECT_TRUE(idle.IsCompleted());
    audio->PlayBgm(clip.get(), 0, 1);
    auto* source = audio->BgmAudioSource();
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    auto stop = audio->StopBgm(1.0f);
    // Half of the one second fade, so the volume has dropped from 1 to 0.5.
    Step(30);
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-4f);
    // The other 30 frames of the fade fit into this limit of 40.
    ASSERT_TRUE(RunUntilDone(stop, 40));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->BgmAudioSource(), nullptr);
    audio->PlayBgm(clip.get(), 0, 1);
    // Without a fade time the track stops inside the call, so the task is already complete when it
    // is returned.
    auto now = audio->StopBgm(0);
    EXPECT_TRUE(now.IsCompleted());
    EXPECT_EQ(audio->BgmAudioSource(), nullptr);
}

// The first stop is still fading when a second one ends the track at once. When the first finally
// completes, it must not stop the track started since, nor clear it as the current one.
TEST_F(AudioManagerTest, AFadedStopOvertakenByAnotherStopLeavesTheNextTrackPlaying) {
    // The next track takes the stopped entry again, or (with that entry busy) another one.
    for (const bool entryTaken : {false, true}) {
        SCOPED_TRACE(entryTaken ? "another entry" : "the same entry");
        auto* audio = Make();
        audio->PlayBgm(clip.get(), 0, 1);
        auto* first = audio->BgmAudioSource();
        auto fading = audio->StopBgm(1.0f);
        Step(10);
        auto now = audio->StopBgm(0);
        ASSERT_TRUE(now.IsCompleted());
        EXPECT_FALSE(first->IsPlaying());
        // The sound effect takes the entry just freed, which pushes the next track onto another
        // one.
        if (entryTaken) audio->PlaySe(clip.get(), 0.3f);
        auto next = engine::AudioClip::CreateSilent("next", 5.0f);
        // The volume is neither 0 nor 1, so a late write by the old fade would show in the last
        // check.
        audio->PlayBgm(next.get(), 0, 0.9f);
        auto* second = audio->BgmAudioSource();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second == first, !entryTaken);
        // Waits past the end of the overtaken fade, because only then could its clean-up reach the
        // new track.
        ASSERT_TRUE(RunUntilDone(fading, 90));
        EXPECT_EQ(audio->BgmAudioSource(), second);
        EXPECT_TRUE(second->IsPlaying());
        EXPECT_EQ(second->Clip(), next.get());
        EXPECT_FLOAT_EQ(second->Volume(), 0.9f);
    }
}

TEST_F(AudioManagerTest, TakingAnEntryForANewUseEndsTheFadeStillBoundToIt) {
    // A pool of one entry forces the sound effect onto the very source the music used.
    auto* audio = Make(std::nullopt, 1);
    audio->PlayBgm(clip.get(), 2.0f, 1);
    auto* source = audio->BgmAudioSource();
    Step(10);
    auto stop = audio->StopBgm(0); // the fade-in is still running
    ASSERT_TRUE(stop.IsCompleted());
    audio->PlaySe(clip.get(), 0.7f); // the one entry, taken again
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
    // The fade-in would have lasted 120 frames and only 10 have passed, so if it were still alive
    // it would be writing its own volume in these frames.
    Step(30);
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f); // the old fade no longer writes
}

} // namespace
