/*
 * Builds and tears down the shared state that the stage interface's tests run on. The constructor
 * clears the static services, opens a save store in the temporary folder, then loads and publishes
 * the master tables, and the destructor clears the services again. On top of that, tests create
 * user data from the store, reopen the store as a new run would, or publish a sound manager and
 * ask which sounds are playing.
 */
#include "tests/game/ui/UiFixture.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Platform.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/base/GameClock.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageInterruptionStore.h"
#include "game/services/AppServices.h"
#include "game/services/GameSound.h"
#include "game/services/InterstitialAdTimer.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundPlayer.h"

#include <gtest/gtest.h>

namespace ui_test {

using framework::SaveStore;

namespace {
// These services are static and survive from one test to the next in the same process. Any further
// static service the tests touch needs its reset here, as both constructor and destructor rely on
// this list.
void ResetShared() {
    SaveStore::ResetForTests();
    game::MasterManagerAccess::ResetForTests();
    game::RemoteSaveSettings::ResetForTests();
    game::UserDataNeighbours::ResetForTests();
    game::StageInterruptionStore::ResetInstanceForTests();
    game::AppServices::ResetForTests();
    game::StringTables::ResetForTests();
    game::SoundPlayer::ResetPlayCounterForTests();
    game::InterstitialAdTimer::ResetForTests();
    game::GameClock::ResetPause();
    engine::platform::Platform::ResetForTests();
}
// The shipped defaults: three stages a world, vibration on.
class DefaultRemoteSettings final : public game::IRemoteSaveSettings {
public:
    int32_t StagesPerWorld() const override { return 3; }
    bool DefaultVibrationEnabled() const override { return true; }
};
} // namespace

// Each turn looks up the part before the first slash and keeps the rest: "A/B" finds A, then B
// below it. An empty path returns the start itself, and a missing step ends the loop with null.
engine::Transform* FindPath(engine::Transform& from, std::string_view path) {
    engine::Transform* at = &from;
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

UiFixture::UiFixture() {
    ResetShared();
    game::StringTables::LoadFromAssets();
    SaveStore::InitWithFile(dir / "savedata.dat");
    game::RemoteSaveSettings::Set(std::make_shared<DefaultRemoteSettings>());
    masters = std::make_shared<game::MasterManager>();
    engine::Task<> load = masters->LoadAsync({});
    // Loading gets at most five frames. EXPECT is used because ASSERT cannot be used in a
    // constructor, so a failed load is reported but the test body still runs.
    for (int frame = 0; frame < 5 && !load.IsCompleted(); ++frame)
        Step();
    EXPECT_EQ(load.Status(), engine::TaskStatus::Succeeded);
    game::MasterManagerAccess::Set(masters);
}

UiFixture::~UiFixture() {
    ResetShared();
}

std::unique_ptr<game::UserData> UiFixture::MakeUserData(int32_t townVisits) {
    game::UserDataNeighbours neighbours;
    if (townVisits >= 0) {
        // The count is captured by value, so the factory stays valid after this function has
        // returned.
        neighbours.MakeTownData = [townVisits] { return std::make_unique<FakeTown>(townVisits); };
    }
    auto data = std::make_unique<game::UserData>(neighbours);
    data->Load();
    return data;
}

void UiFixture::Restart() const {
    SaveStore::ResetForTests();
    SaveStore::InitWithFile(dir / "savedata.dat");
}

void UiFixture::UseSoundManager() {
    // The clip registry is not cleared by ResetShared, so a clip left by an earlier test is not
    // registered twice.
    for (game::SoundId id :
         {game::SoundId::SE_SelectYes, game::SoundId::SE_SelectNo, game::SoundId::SE_SelectTab})
        if (!engine::AssetRegistry::IsRegistered(game::GameSound::GetSoundName(id)))
            engine::AudioClipRegistry::RegisterSilent(game::GameSound::GetSoundName(id), 10.0f);
    sound = engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    sound->SetAudioMixer(engine::AudioMixer::CreateDefault());
    sound->Initialize();
    game::AppServices::SetSoundManager(sound);
    std::vector<engine::Task<>> loads;
    for (game::SoundId id :
         {game::SoundId::SE_SelectYes, game::SoundId::SE_SelectNo, game::SoundId::SE_SelectTab})
        loads.push_back(game::GameSound::LoadSoundAsync(id, {}));
    Step(2);
    for (const auto& l : loads)
        EXPECT_EQ(l.Status(), engine::TaskStatus::Succeeded);
}

// Empty without a sound manager. A sound playing on two players is listed twice.
std::vector<std::string> UiFixture::Playing() const {
    std::vector<std::string> names;
    if (sound == nullptr) return names;
    for (const auto& p : sound->Players()) {
        if (p && p->IsPlaying()) names.push_back(p->GetSoundName());
    }
    return names;
}

} // namespace ui_test
