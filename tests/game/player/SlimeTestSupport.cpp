/*
 * Gives the slime and talent tests a headless world and takes it down again. Construction clears
 * the static stores, opens the save store on the in-memory file system and registers the player; a
 * test then adds masters, a remote configuration or user data as needed. Asynchronous loading is
 * driven by stepping frames until the task completes. Masters have to be loaded before the first
 * User() call.
 */
#include "tests/game/player/SlimeTestSupport.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Task.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManagerAccess.h"
#include "game/player/PlayerRegistration.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"

#include <gtest/gtest.h>

namespace player_test {

std::optional<int64_t> ScriptedRemoteSource::GetLong(std::string_view key) const {
    auto it = longs.find(key);
    if (it == longs.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ScriptedRemoteSource::GetString(std::string_view key) const {
    auto it = strings.find(key);
    if (it == strings.end()) return std::nullopt;
    return it->second;
}

namespace {
void ResetShared() {
    framework::SaveStore::ResetForTests();
    game::MasterManagerAccess::ResetForTests();
    game::UserDataNeighbours::ResetForTests();
    game::StageInterruptionStore::ResetInstanceForTests();
    game::AppServices::ResetForTests();
    game::AdServices::ResetForTests();
}
} // namespace

SlimeFixture::SlimeFixture() : EngineFixture(1.0 / 64) {
    ResetShared();
    engine::AssetRegistry::ResetForTests();
    framework::SaveStore::InitWithFile("data/savedata.dat", _fs);
    game::RegisterPlayer();
}

// The user data goes first, while the engine and the static stores are still up; the stores are
// cleared last so that the next test starts empty.
SlimeFixture::~SlimeFixture() {
    if (_userData) _userData->Dispose();
    _userData.reset();
    Shutdown();
    ResetShared();
    engine::AssetRegistry::ResetForTests();
}

void SlimeFixture::LoadMasters() {
    masters = std::make_shared<game::MasterManager>();
    engine::Task<> task = masters->LoadAsync({});
    for (int frame = 0; frame < 5 && !task.IsCompleted(); ++frame)
        Step();
    // A failed ASSERT leaves only this function: the masters stay unpublished and the calling test
    // carries on.
    ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    game::MasterManagerAccess::Set(masters);
}

void SlimeFixture::UseRemoteConfig(std::shared_ptr<ScriptedRemoteSource> source) {
    _remoteConfig = std::make_shared<game::GameRemoteConfig>();
    engine::Task<> init = _remoteConfig->InitializeAsync({}, std::move(source));
    for (int frame = 0; frame < 5 && !init.IsCompleted(); ++frame)
        Step();
    ASSERT_EQ(init.Status(), engine::TaskStatus::Succeeded);
    // AppServices gets a raw pointer. The fixture's shared_ptr outlives it, because members are
    // destroyed after the destructor body has reset the services.
    game::AppServices::SetRemoteConfig(_remoteConfig.get());
}

game::UserData& SlimeFixture::User() {
    if (!_userData) {
        game::StageInterruptionStore::CreateInstance().Load();
        _userData = std::make_unique<game::UserData>();
        _userData->Load();
    }
    return *_userData;
}

} // namespace player_test
