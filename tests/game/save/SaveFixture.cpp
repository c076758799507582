/*
 * Sets up and clears the surroundings of the save tests: shared static state, a private assets
 * folder and an open save file. The constructor resets first, copies from the shipped assets root
 * and then switches to the copy. The destructor resets the same state for the tests that follow.
 */
#include "tests/game/save/SaveFixture.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Task.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserDataNeighbours.h"

#include <fstream>
#include <gtest/gtest.h>

namespace save_test {

using engine::AssetRegistry;
using framework::SaveStore;

namespace {
void ResetShared() {
    SaveStore::ResetForTests();
    game::MasterManagerAccess::ResetForTests();
    game::RemoteSaveSettings::ResetForTests();
    game::UserDataNeighbours::ResetForTests();
    game::StageInterruptionStore::ResetInstanceForTests();
}
} // namespace

SaveFixture::SaveFixture() {
    ResetShared();
    AssetRegistry::ResetForTests();
    const std::filesystem::path shipped = AssetRegistry::AssetsRoot() / "master";
    std::filesystem::create_directories(dir / "assets" / "master");
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy_file(entry.path(), dir / "assets" / "master" / entry.path().filename());
    // The names the tables refer to, for the load's content check; read only.
    for (const char* folder : {"texts", "audio", "stages"})
        std::filesystem::create_directory_symlink(
            std::filesystem::absolute(AssetRegistry::AssetsRoot() / folder), dir / "assets" / folder);
    // The root is switched after copying and linking, because both steps read the shipped root
    // through AssetsRoot().
    AssetRegistry::SetAssetsRoot(dir / "assets");
    SaveStore::InitWithFile(SaveFile());
}

SaveFixture::~SaveFixture() {
    ResetShared();
    AssetRegistry::ResetForTests();
}

void SaveFixture::WriteTable(game::MasterKind kind, const std::string& tableName,
                             const std::string& rowsJson) const {
    // Truncating drops the copied table, so no rest of a longer file stays behind the new text.
    // The rows are inserted without escaping and must be valid JSON themselves.
    std::ofstream out(dir / "assets" / game::MasterManager::FileOf(kind), std::ios::binary | std::ios::trunc);
    out << R"({"Table":")" << tableName << R"(","Rows":)" << rowsJson << "}";
}

void SaveFixture::LoadMasters() {
    masters = std::make_shared<game::MasterManager>();
    engine::Task<> task = masters->LoadAsync({});
    // The load advances with the stepped frames. The limit turns a load that does not finish into
    // a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 5 && !task.IsCompleted(); ++frame)
        Step();
    // A failed ASSERT_EQ returns from this method, so masters is then set but not published.
    ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    game::MasterManagerAccess::Set(masters);
}

void SaveFixture::Restart() const {
    SaveStore::ResetForTests();
    SaveStore::InitWithFile(SaveFile());
}

} // namespace save_test
