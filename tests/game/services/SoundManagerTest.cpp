/*
 * Tests SoundManager together with its pool of SoundPlayers, using silent clips so that only
 * timing and bookkeeping matter. A name must be loaded before Play takes an idle player, gives it
 * a rising handle and adds it to the list kept for that name. Stopping by name and pausing or
 * stopping everything work through those lists, so a player that has left its list runs on by
 * itself. The tests watch three things side by side: the list per name, the players in use and the
 * mixer's values. Time passes only through Step, at 60 frames a second.
 */
#include "game/services/SoundManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "framework/core/SimpleAudioManager.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

// The largest uint32_t value. Play returns it when nothing was started, and an idle player reports
// it as its handle.
constexpr uint32_t None = 4294967295u;

// A sound manager with the default mixer and silent clips: "short" (0.5 s), "long" (10 s).
class SoundManagerTest : public services_test::ServicesFixture {
protected:
    SoundManagerTest() {
        // The asset registry is not part of the services' reset, so it is emptied here and again
        // in the destructor.
        engine::AssetRegistry::ResetForTests();
        engine::AudioClipRegistry::RegisterSilent("short", 0.5f);
        engine::AudioClipRegistry::RegisterSilent("long", 10.0f);
        mixer = engine::AudioMixer::CreateDefault();
        manager = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        manager->SetAudioMixer(mixer);
        manager->Initialize();
        // Lets the new players go through their first frame. The test that plays in the first
        // frame builds its own manager to avoid this step.
        Step();
    }
    ~SoundManagerTest() override { engine::AssetRegistry::ResetForTests(); }

    // Loads a clip and gives it two frames to finish. An ASSERT that fails here leaves this helper
    // only, not the calling test.
    void Load(const std::string& name) {
        auto t = manager->LoadAsync(name, {});
        Step(2);
        ASSERT_TRUE(t.IsCompleted());
        t.GetResult();
    }
    float Db(const char* parameter) const {
        // A start value that no test expects, so a read that wrote nothing cannot pass for a real
        // level.
        float db = 1234;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }
    // Returns -1 for a name that is not loaded, which keeps it apart from 0, a loaded name with no
    // listed plays.
    int Listed(const std::string& name) const {
        const LoadedSound* s = manager->FindLoaded(name);
        return s != nullptr ? static_cast<int>(s->Players().size()) : -1;
    }
    // Counts over the whole pool, so players that are fading and no longer listed are included.
    // Listed can be 0 while this is 3.
    int Taken() const {
        int n = 0;
        for (const auto& p : manager->Players())
            n += p->IsPlaying() ? 1 : 0;
        return n;
    }

    // Shared with the test, so the levels can still be read after the manager has been given no
    // mixer.
    std::shared_ptr<engine::AudioMixer> mixer;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, ThePoolIsFortyIdleInactivePlayersNumberedByPosition) {
    ASSERT_EQ(manager->Players().size(), 40u);
    for (uint32_t i = 0; i < 40; ++i) {
        const SoundPlayer* p = manager->Players()[i].Get();
        EXPECT_EQ(p->UId(), i);
        EXPECT_FALSE(p->IsPlaying());
        EXPECT_EQ(p->HandleId(), None);
        EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    }
}

TEST_F(SoundManagerTest, PlaysRouteToTheChannelGroupWithRisingHandles) {
    Load("long");
    // Called with a name alone, Play uses the SE channel, as the group path below shows.
    const uint32_t first = manager->Play("long");
    const uint32_t second = manager->Play("long", true, SoundChannel::BGM);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    const SoundPlayer& p0 = *manager->Players()[0];
    const SoundPlayer& p1 = *manager->Players()[1];
    EXPECT_EQ(p0.HandleId(), 1u);
    EXPECT_EQ(p0.GetAudioSource()->OutputAudioMixerGroup()->Path(), "Master/SE");
    EXPECT_EQ(p1.GetAudioSource()->OutputAudioMixerGroup()->Path(), "Master/BGM");
    EXPECT_TRUE(p1.GetAudioSource()->Loop());
    // A play starts at half volume, and an idle player's source is at 1.
    EXPECT_FLOAT_EQ(p0.GetAudioSource()->Volume(), 0.5f);
    EXPECT_EQ(p0.GetSoundName(), "long");
    EXPECT_EQ(Listed("long"), 2);
}

TEST_F(SoundManagerTest, UnknownPendingAndFailedNamesPlayNothing) {
    EXPECT_EQ(manager->Play(""), None);
    EXPECT_EQ(manager->Play("never"), None);
    auto pending = manager->LoadAsync("short", {});
    // The address is reserved as soon as loading starts, before there is a clip to play.
    EXPECT_TRUE(manager->IsReserved("short"));
    EXPECT_EQ(manager->Play("short"), None); // still loading
    // A second load of the same address completes at once, while the first is under way.
    auto again = manager->LoadAsync("short", {});
    EXPECT_TRUE(again.IsCompleted());
    Step(2);
    EXPECT_TRUE(pending.IsCompleted());
    EXPECT_NE(manager->Play("short"), None);

    engine::AssetRegistry::FailNextLoad("long");
    auto failed = manager->LoadAsync("long", {});
    Step(2);
    EXPECT_EQ(failed.Status(), engine::TaskStatus::Faulted);
    // The failed address is reserved but has no clip. Asking for it again completes at once and
    // does not retry the load.
    EXPECT_EQ(manager->Play("long"), None);
    EXPECT_TRUE(manager->LoadAsync("long", {}).IsCompleted()); // the address stays reserved
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);           // the asset system's own line
}

TEST_F(SoundManagerTest, ACancelledLoadKeepsTheAddressReserved) {
    engine::CancellationTokenSource cts;
    auto t = manager->LoadAsync("short", cts.Token());
    cts.Cancel();
    Step(2);
    EXPECT_EQ(t.Status(), engine::TaskStatus::Canceled);
    // Cancelling ends the task without a clip, so the name remains unplayable although it was
    // asked for.
    EXPECT_EQ(manager->Play("short"), None);
}

TEST_F(SoundManagerTest, TheFortyFirstConcurrentPlayGivesNoHandleAndLogsAnError) {
    Load("long");
    Load("short");
    // Five listed plays per clip at most, so spread the forty plays over several clips.
    for (int i = 0; i < 8; ++i) {
        // Eight clips with five plays each fill the pool exactly: 8 × 5 = 40.
        const std::string name = "clip" + std::to_string(i);
        engine::AudioClipRegistry::RegisterSilent(name, 10.0f);
        Load(name);
        for (int k = 0; k < 5; ++k)
            ASSERT_NE(manager->Play(name), None);
    }
    EXPECT_EQ(Taken(), 40);
    EXPECT_EQ(manager->Play("long"), None);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // The refused play was not added to the list. The result is 0 and not -1 because the clip
    // itself is loaded.
    EXPECT_EQ(Listed("long"), 0);
}

TEST_F(SoundManagerTest, ASixthPlayOfAClipEndsTheOldestOfItsFiveListedPlays) {
    Load("long");
    std::vector<uint32_t> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(manager->Play("long"));
    EXPECT_EQ(Listed("long"), 5);
    const uint32_t sixth = manager->Play("long");
    EXPECT_NE(sixth, None);
    // The new play replaces one instead of adding to the list, so both the list and the pool stay
    // at five.
    EXPECT_EQ(Listed("long"), 5);
    EXPECT_EQ(Taken(), 5);
    // The first player was freed and taken again by the new play.
    EXPECT_EQ(manager->Players()[0]->HandleId(), sixth);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(manager->Players()[static_cast<std::size_t>(i)]->HandleId(),
                  handles[static_cast<std::size_t>(i)]);
    // The list is in order of age: with the first play gone, the second is now at the front and
    // would be the next to end.
    EXPECT_EQ(manager->FindLoaded("long")->Players().front()->HandleId(), handles[1]);
}

TEST_F(SoundManagerTest, AClipThatEndsFreesItsPlayerAndLeavesTheList) {
    Load("short");
    manager->Play("short");
    Step(10);
    EXPECT_EQ(Taken(), 1);
    // Together with the ten frames above this makes 40 frames, about 0.67 s, which is past the end
    // of the clip.
    Step(30); // 0.5 s of clip
    EXPECT_EQ(Taken(), 0);
    EXPECT_EQ(Listed("short"), 0);
    const SoundPlayer& p = *manager->Players()[0];
    EXPECT_EQ(p.HandleId(), None);
    EXPECT_FALSE(p.GetGameObject().ActiveSelf());
    EXPECT_EQ(p.GetAudioSource()->Clip(), nullptr);
    // The play had set the source to 0.5, so this shows that releasing a player restores its
    // volume.
    EXPECT_FLOAT_EQ(p.GetAudioSource()->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, AClipEndingWhileTheApplicationIsPausedIsReleasedOnResume) {
    Load("short");
    manager->Play("short");
    SoundPlayer& p = *manager->Players()[0];
    p.OnApplicationPause(true);
    // 45 frames are 0.75 s, longer than the clip. A source that has gone silent during an
    // application pause must not be taken for a finished one.
    Step(45);
    EXPECT_TRUE(p.IsPlaying());
    p.OnApplicationPause(false);
    // Focus is lost before a frame can pass, so the player is never both resumed and focused until
    // focus returns below.
    p.OnApplicationFocus(false);
    Step();
    EXPECT_TRUE(p.IsPlaying()); // still unfocused
    p.OnApplicationFocus(true);
    Step();
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(SoundManagerTest, StopByNameEndsAtOnceOrFadesEveryListedPlay) {
    Load("long");
    for (int i = 0; i < 3; ++i)
        manager->Play("long");
    // A fade time of 0 frees the players within the call, with no frame in between.
    manager->Stop("long", 0);
    EXPECT_EQ(Taken(), 0);
    EXPECT_EQ(Listed("long"), 0);

    for (int i = 0; i < 3; ++i)
        manager->Play("long");
    manager->Stop("long", 0.25f);
    EXPECT_EQ(Listed("long"), 0); // emptied at once
    EXPECT_EQ(Taken(), 3);        // still fading
    // The fade lasts 0.25 s, or 15 frames, so after 8 frames the volume lies between 0 and the
    // starting 0.5.
    Step(8);
    const float mid = manager->Players()[0]->GetAudioSource()->Volume();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.5f);
    // A second stop during the fade changes nothing, and the fade runs its course.
    manager->Players()[0]->Stop(0);
    EXPECT_TRUE(manager->Players()[0]->IsPlaying());
    // Eight and ten frames make 18, past the fade's 15.
    Step(10);
    EXPECT_EQ(Taken(), 0);
}

TEST_F(SoundManagerTest, APlayerThatLeftItsListIsNoLongerReachedByName) {
    Load("long");
    manager->Play("long");
    manager->Stop("long", 1.0f); // fading, unlisted
    // The player left its list when the fade began, so neither this nor StopAll below reaches it,
    // and the fade goes on.
    manager->PauseAll();
    EXPECT_FALSE(manager->Players()[0]->IsPaused());
    manager->StopAll(0);
    EXPECT_TRUE(manager->Players()[0]->IsPlaying());
    // 70 frames outlast the fade of 1 s, which alone ends the play.
    Step(70);
    EXPECT_FALSE(manager->Players()[0]->IsPlaying());
}

TEST_F(SoundManagerTest, PauseAndUnpauseHoldThePlayback) {
    Load("short");
    const uint32_t h = manager->Play("short");
    // 0.1 s into the clip, which leaves 0.4 s to play.
    Step(6);
    manager->PauseAll();
    const float at = manager->GetSoundTime(h);
    // A whole second, more than the clip has left, so an unheld playback would have ended.
    Step(60);
    EXPECT_TRUE(manager->Players()[0]->IsPlaying()); // a paused clip does not end
    EXPECT_FLOAT_EQ(manager->GetSoundTime(h), at);
    manager->UnPauseAll();
    // 40 frames are about 0.67 s and cover the remaining 0.4 s.
    Step(40);
    EXPECT_FALSE(manager->Players()[0]->IsPlaying());
}

TEST_F(SoundManagerTest, PositionsAreReadAndSetByHandle) {
    Load("long");
    const uint32_t h = manager->Play("long", true, SoundChannel::BGM);
    manager->SetSoundTime(h, 3.5f);
    EXPECT_FLOAT_EQ(manager->GetSoundTime(h), 3.5f);
    // Reading with a handle that no player holds gives 0, and setting with one, as below, does
    // nothing.
    EXPECT_FLOAT_EQ(manager->GetSoundTime(None), 0.0f);
    manager->SetSoundTime(12345, 1.0f); // nobody holds it
    manager->Stop(h, 0);
    EXPECT_FALSE(manager->Players()[0]->IsPlaying());
    // The handle went stale with the stop, so it no longer gives the 3.5 set earlier.
    EXPECT_FLOAT_EQ(manager->GetSoundTime(h), 0.0f);
}

TEST_F(SoundManagerTest, VolumesAreClampedAndWrittenInDecibels) {
    struct Case {
        float volume;
        float stored;
        float db;
    };
    // The level is 20 × log10(volume) with a floor of -80: 0.5 gives -6.02. Volumes are held
    // between 0 and 1 first, so 1.7 is stored as 1 and -0.2 as 0. 1e-6 would come to -120 and is
    // written as -80, yet it is stored unchanged.
    const Case cases[] = {{0, 0, -80}, {0.33f, 0.33f, -9.63f}, {0.5f, 0.5f, -6.02f}, {0.67f, 0.67f, -3.48f},
                          {1, 1, 0},   {1.7f, 1, 0},           {-0.2f, 0, -80},      {1e-6f, 1e-6f, -80}};
    for (const Case& c : cases) {
        manager->SetMasterVolume(SoundChannel::SE, c.volume);
        EXPECT_FLOAT_EQ(manager->ChannelVolume(SoundChannel::SE), c.stored) << c.volume;
        EXPECT_NEAR(Db("SEVolume"), c.db, 0.01f) << c.volume;
    }
    manager->SetMasterVolume(0.5f);
    EXPECT_NEAR(Db("MasterVolume"), -6.02f, 0.01f);
}

TEST_F(SoundManagerTest, ANonFiniteVolumeIsSilenceWithAWarning) {
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        // Both volumes start at full, so the silence checked below must come from the bad value.
        manager->SetMasterVolume(SoundChannel::BGM, 1);
        manager->SetMasterVolume(1);
        log.Clear();
        manager->SetMasterVolume(SoundChannel::BGM, bad);
        manager->SetMasterVolume(bad);
        // Positive infinity also ends at 0. It is not held to 1 the way a finite 1.7 is.
        EXPECT_EQ(manager->ChannelVolume(SoundChannel::BGM), 0.0f) << bad;
        EXPECT_EQ(manager->MasterVolume(), 0.0f) << bad;
        EXPECT_EQ(Db("BGMVolume"), -80.0f) << bad;
        EXPECT_EQ(Db("MasterVolume"), -80.0f) << bad;
        // One warning from the channel setter and one from the master setter.
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << bad;
    }
}

TEST_F(SoundManagerTest, SetMasterVolumeAgainWritesTheStoredVolumes) {
    // Channel volumes start at 0, the master at 1.
    manager->SetMasterVolumeAgain();
    EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
    EXPECT_FLOAT_EQ(Db("BGMVolume"), -80);
    EXPECT_FLOAT_EQ(Db("SEVolume"), -80);
    EXPECT_FLOAT_EQ(Db("ENVVolume"), -80);
    manager->SetMasterVolume(SoundChannel::ENV, 1);
    // Changes the mixer without the manager knowing. Writing again must put the stored volume of 1
    // back, which is 0 dB.
    mixer->SetFloat("ENVVolume", -20);
    manager->SetMasterVolumeAgain();
    EXPECT_FLOAT_EQ(Db("ENVVolume"), 0);
}

TEST_F(SoundManagerTest, WithoutAMixerVolumesAreOnlyStored) {
    manager->SetAudioMixer(nullptr);
    manager->SetMasterVolume(SoundChannel::BGM, 0.4f);
    manager->SetMasterVolumeAgain();
    EXPECT_FLOAT_EQ(manager->ChannelVolume(SoundChannel::BGM), 0.4f);
    // Starts at 5 so that the 0 below is known to have been read from the mixer.
    float db = 5;
    EXPECT_TRUE(mixer->GetFloat("BGMVolume", db));
    EXPECT_FLOAT_EQ(db, 0); // untouched
    Load("long");
    EXPECT_NE(manager->Play("long"), None); // plays without a group
    EXPECT_EQ(manager->Players()[0]->GetAudioSource()->OutputAudioMixerGroup(), nullptr);
}

// A fade that outlives its play (the clip ran out first) must not end the player's next play.
TEST_F(SoundManagerTest, AClipEndingDuringItsFadeLeavesTheNextPlayAlone) {
    Load("short");
    Load("long");
    manager->Play("short");
    Step(12);                  // 0.2 s into the 0.5 s clip
    manager->Stop("short", 1); // fades over 1 s, longer than the clip has left
    // 12 and 24 frames make 0.6 s, so the 0.5 s clip is over, while the fade would run on until
    // frame 72.
    Step(24);                  // the clip ends while fading
    const SoundPlayer& p = *manager->Players()[0];
    ASSERT_FALSE(p.IsPlaying());
    const uint32_t next = manager->Play("long");
    ASSERT_EQ(p.HandleId(), next);
    // Now at frame 96, past the point where the old fade would have ended. If it were still
    // active, it would have stopped this play or lowered its volume.
    Step(60);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_FLOAT_EQ(p.GetAudioSource()->Volume(), 0.5f);
}

// A player started in the frame it was made keeps playing past its first frame.
TEST_F(SoundManagerTest, APlayInTheFirstFrameSurvivesThePlayersStart) {
    Load("long"); // cached by the engine from now on
    // No frame is stepped between creating this manager and playing, so the players' first frame
    // comes after the play has begun and must not reset them.
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<SoundManager>();
    fresh->Initialize();
    engine::Task<> load = fresh->LoadAsync("long", {});
    EXPECT_TRUE(load.IsCompleted()); // already cached by the engine
    const uint32_t h = fresh->Play("long");
    Step();
    EXPECT_TRUE(fresh->Players()[0]->IsPlaying());
    EXPECT_TRUE(fresh->Players()[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(fresh->Players()[0]->HandleId(), h);
}

// At initialisation the framework's audio manager gets half the saved effects level.
TEST_F(SoundManagerTest, InitialisationHandsHalfTheSavedEffectsLevelToTheFrameworkAudio) {
    engine::MemoryFileSystem files;
    // The save store is static, so it is reset before use and again at the end, while the file
    // system it was opened on still exists.
    framework::SaveStore::ResetForTests();
    framework::SaveStore::InitWithFile("/save/savedata.dat", files);
    framework::SaveStore::SetFloat("user.config.se_volume", 0.8f);
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<framework::SimpleAudioManager>();
    audio->SetMixer(engine::AudioMixer::CreateDefault());
    auto* other = engine::GameObject::Create("Sound2")->AddComponent<SoundManager>();
    other->Initialize(audio);
    // Half of the saved 0.8.
    EXPECT_FLOAT_EQ(audio->SEVolume(), 0.4f);
    EXPECT_EQ(other->Players().size(), 40u);
    framework::SaveStore::ResetForTests();
}

TEST_F(SoundManagerTest, UnloadForgetsTheTableButLeavesPlaysRunning) {
    Load("long");
    manager->Play("long");
    manager->Unload();
    // The name is forgotten completely, so it could be loaded again. The player does not depend on
    // the table and keeps its clip running.
    EXPECT_FALSE(manager->IsReserved("long"));
    EXPECT_EQ(manager->Play("long"), None);
    EXPECT_TRUE(manager->Players()[0]->IsPlaying());
}

} // namespace
