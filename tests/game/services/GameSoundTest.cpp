/*
 * Loads sounds through the GameSound functions, plays them by id or by name, and checks the
 * outcome on the sound manager's players. GameSound reaches the manager through AppServices, so
 * the fixture registers the shipped clips, initialises a manager and publishes it there before any
 * test runs. A sound has to be loaded before it can play, and a play returns a handle by which its
 * time is read or set. The asset registry is shared by all tests and is reset before and after
 * each one.
 */
#include "game/services/GameSound.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Json.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace game;

namespace {

// The largest uint32_t, 2^32 - 1, which a play returns when nothing was started. A handle for a
// started sound is at least 1.
constexpr uint32_t None = 4294967295u;

// The sound catalogue over the clips shipped under assets/audio.
class GameSoundTest : public services_test::ServicesFixture {
protected:
    // Order matters: the registry is emptied before the clips are registered, the mixer is set
    // before Initialize(), and the manager is published last, once it is ready for use.
    GameSoundTest() {
        engine::AssetRegistry::ResetForTests();
        registered = engine::AudioClipRegistry::RegisterWavFolder("audio");
        manager = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        manager->SetAudioMixer(engine::AudioMixer::CreateDefault());
        manager->Initialize();
        AppServices::SetSoundManager(manager);
    }
    ~GameSoundTest() override { engine::AssetRegistry::ResetForTests(); }

    // For loads that are expected to succeed. The ASSERT leaves only this helper, not the calling
    // test, and a test that expects a failed load checks Status() itself instead.
    void Await(const engine::Task<>& t) {
        ASSERT_TRUE(App().RunUntil([&] { return t.IsCompleted(); }, 10));
        t.GetResult();
    }
    // Goes through the catalogue's names only, so a clip loaded by a name outside it, such as
    // music, does not add to the count.
    int LoadedCount() const {
        int n = 0;
        for (const std::string& name : GameSound::SoundNames())
            n += manager->FindLoaded(name) != nullptr ? 1 : 0;
        return n;
    }

    int registered = 0;
    SoundManager* manager = nullptr;
};

TEST_F(GameSoundTest, AfterTheStagePreloadStageSoundsPlayAndOthersDoNot) {
    Await(GameSound::PreloadStageSoundsAsync({}));
    EXPECT_EQ(LoadedCount(), 32); // 33 ids, one of them twice
    const uint32_t yes = GameSound::Play(SoundId::SE_SelectYes);
    EXPECT_GE(yes, 1u);
    EXPECT_NE(yes, None);
    // The first play takes the first player of the pool, so its settings can be read there.
    const SoundPlayer& p = *manager->Players()[0];
    EXPECT_EQ(p.GetSoundName(), "SE_SelectYes");
    EXPECT_FALSE(p.GetAudioSource()->Loop());
    EXPECT_EQ(p.GetAudioSource()->OutputAudioMixerGroup()->Path(), "Master/SE");
    // Not among the stage's sounds, so it is not loaded and the play is refused.
    EXPECT_EQ(GameSound::Play(SoundId::SE_BubbleMove), None);
}

TEST_F(GameSoundTest, TheTownPreloadAfterTheStageLoadsOnlyTheEightItLacks) {
    Await(GameSound::PreloadStageSoundsAsync({}));
    int reads = 0;
    // Counts file reads while still passing them on to the normal reader. A clip that is already
    // loaded is not read again, so the count is the number of new clips: 32 from the stage plus 8
    // make 40.
    engine::AssetRegistry::SetFileReader([&reads](const std::filesystem::path& path) {
        ++reads;
        return engine::AssetRegistry::ReadFile(path);
    });
    auto town = GameSound::PreloadSTownSoundsAsync({});
    Await(town);
    // The reader refers to the local counter and must be gone before this test returns.
    engine::AssetRegistry::SetFileReader(nullptr);
    EXPECT_EQ(reads, 8);
    EXPECT_EQ(LoadedCount(), 40);
    for (SoundId id :
         {SoundId::SE_BlockPour, SoundId::SE_STown_SlimeToBlock, SoundId::JINGLE_STown_BuildComplete})
        EXPECT_NE(GameSound::Play(id), None);
}

TEST_F(GameSoundTest, APreloadFailsWhenOneOfItsLoadsFails) {
    // One failing clip faults the whole preload task, yet the others stay loaded: SE_Shower plays,
    // while SE_Bingo does not.
    engine::AssetRegistry::FailNextLoad("SE_Bingo");
    auto t = GameSound::PreloadStageSoundsAsync({});
    ASSERT_TRUE(App().RunUntil([&] { return t.IsCompleted(); }, 10));
    EXPECT_EQ(t.Status(), engine::TaskStatus::Faulted);
    EXPECT_NE(GameSound::Play(SoundId::SE_Shower), None);
    EXPECT_EQ(GameSound::Play(SoundId::SE_Bingo), None);
}

TEST_F(GameSoundTest, StopByIdFadesEveryPlayOfThatSound) {
    Await(GameSound::LoadSoundAsync(SoundId::SE_Shower, {}));
    // Each play takes a player of its own, here players 0 to 2, so a stop by id has to reach all
    // three. They fade out first and stop playing only when the fade is over.
    for (int i = 0; i < 3; ++i)
        GameSound::Play(SoundId::SE_Shower, true);
    GameSound::Stop(SoundId::SE_Shower);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(manager->Players()[static_cast<std::size_t>(i)]->IsFading());
    Step(20); // 0.25 s and a little
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(manager->Players()[static_cast<std::size_t>(i)]->IsPlaying());
}

TEST_F(GameSoundTest, MusicIsLoadedAndPlayedByNameAndResumesWhereItStopped) {
    Await(GameSound::LoadByNameAsync("BGM_World1", {}));
    const uint32_t h = GameSound::PlayByName("BGM_World1", true, SoundChannel::BGM);
    ASSERT_NE(h, None);
    Step(60);
    // The position has to be read before the stop: once the fade is over, the handle belongs to no
    // player and its time reads 0. Resuming is up to the caller, who starts a new play and sets
    // this time on the new handle.
    const float at = GameSound::GetSoundTime(h);
    EXPECT_GT(at, 0.9f);
    GameSound::StopByName("BGM_World1");
    Step(20);
    EXPECT_FLOAT_EQ(GameSound::GetSoundTime(h), 0); // nobody holds the handle now
    const uint32_t again = GameSound::PlayByName("BGM_World1", true, SoundChannel::BGM);
    GameSound::SetSoundTime(again, at);
    EXPECT_NEAR(GameSound::GetSoundTime(again), at, 1e-4f);
}

TEST_F(GameSoundTest, IdsOutsideTheTableAndAMissingManagerPlayNothing) {
    // Probes both ends of the range: Count, which is no sound itself, and -1.
    EXPECT_EQ(GameSound::GetSoundName(SoundId::Count), "");
    EXPECT_EQ(GameSound::GetSoundName(static_cast<SoundId>(-1)), "");
    EXPECT_EQ(GameSound::GetSoundName(SoundId::SE_UNLOCK_SHOWER), "SE_UNLOCK_SHOWER");
    EXPECT_EQ(GameSound::Play(SoundId::Count), None);
    GameSound::Stop(SoundId::Count);

    // Takes the manager away from GameSound only. The fixture's own pointer still works, so
    // LoadedCount() can show that the preload loaded nothing.
    AppServices::SetSoundManager(nullptr);
    auto t = GameSound::PreloadStageSoundsAsync({});
    EXPECT_TRUE(t.IsCompleted()); // nothing to load with
    EXPECT_EQ(LoadedCount(), 0);
    EXPECT_EQ(GameSound::Play(SoundId::SE_Shower), None);
    EXPECT_FLOAT_EQ(GameSound::GetSoundTime(1), 0);
    // No result to check: these calls only have to return when there is no manager.
    GameSound::StopAll();
    GameSound::Pause(true);
    GameSound::SetMasterVolumeAgain();
}

// Every sound the game names has a shipped clip under that name: the catalogue, and the
// music and environment loops the world table names, plus the town's music.
TEST_F(GameSoundTest, EverySoundTheGameNamesIsShipped) {
    // A set, because several worlds may name the same loop and each clip needs checking once.
    std::set<std::string> names(GameSound::SoundNames().begin(), GameSound::SoundNames().end());
    EXPECT_EQ(names.size(), 45u);
    const auto worlds =
        engine::AssetRegistry::ReadFile(engine::AssetRegistry::AssetsRoot() / "master/World.json");
    ASSERT_TRUE(worlds.has_value());
    int loops = 0;
    const engine::Json table = engine::ParseJson(*worlds);
    for (const auto& row : table.at("Rows")) {
        for (const char* field : {"BgmName", "EnvSoundName"}) {
            // A row may lack either field or leave it empty, which means it names no sound.
            if (row.contains(field) && !row.at(field).get<std::string>().empty()) {
                names.insert(row.at(field).get<std::string>());
                ++loops;
            }
        }
    }
    // Guards against passing for nothing, for instance if the fields were renamed and no row
    // matched.
    EXPECT_GT(loops, 0);
    names.insert("BGM_STown");
    for (const std::string& name : names)
        EXPECT_TRUE(engine::AssetRegistry::IsRegistered(name)) << name;
    // More clips may be shipped than the game names, but not fewer.
    EXPECT_GE(registered, static_cast<int>(names.size()));
}

} // namespace
