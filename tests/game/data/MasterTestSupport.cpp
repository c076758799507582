/*
 * Builds a throwaway assets root for a test: the constructor copies the shipped master files,
 * links the folders they refer to and points AssetRegistry at the result. ReadText and WriteText
 * then work on the copies, and LoadAndWait or LoadShipped drives a manager's load by stepping
 * frames. An edit has to come before the load that is meant to see it.
 */
#include "tests/game/data/MasterTestSupport.h"

#include "engine/assets/AssetRegistry.h"
#include "game/data/MasterManagerAccess.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace master_test {

using engine::AssetRegistry;

ShippedMasterFixture::ShippedMasterFixture() {
    AssetRegistry::ResetForTests();
    game::MasterManagerAccess::ResetForTests();
    const std::filesystem::path shipped = AssetRegistry::AssetsRoot() / "master";
    std::filesystem::create_directories(root / "master");
    // The iterator does not descend and copy_file throws on a directory, so the shipped master
    // folder has to stay flat.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy_file(entry.path(), root / "master" / entry.path().filename());
    // The names the tables refer to, for the load's content check; read only.
    for (const char* folder : {"texts", "audio", "stages"})
        std::filesystem::create_directory_symlink(
            std::filesystem::absolute(AssetRegistry::AssetsRoot() / folder), root / folder);
    // Switched last, because the copy and the links above still find the shipped files through
    // AssetsRoot().
    AssetRegistry::SetAssetsRoot(root.Path());
}

ShippedMasterFixture::~ShippedMasterFixture() {
    // This body runs before the member root is destroyed, so the registry is reset while the
    // temporary directory still exists.
    game::MasterManagerAccess::ResetForTests();
    AssetRegistry::ResetForTests();
}

std::filesystem::path ShippedMasterFixture::FileOf(game::MasterKind kind) const {
    return root / game::MasterManager::FileOf(kind);
}

std::string ShippedMasterFixture::ReadText(game::MasterKind kind) const {
    // Binary mode keeps line endings as they are. A file that cannot be opened yields an empty
    // string, not an error.
    std::ifstream in(FileOf(kind), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ShippedMasterFixture::WriteText(game::MasterKind kind, const std::string& text) const {
    std::ofstream out(FileOf(kind), std::ios::binary | std::ios::trunc);
    out << text;
}

engine::Task<> ShippedMasterFixture::LoadAndWait(game::MasterManager& manager, engine::CancellationToken ct) {
    engine::Task<> task = manager.LoadAsync(ct);
    // Completion is tested before each step, so a finished load costs no frame. After five frames
    // the task is returned even if still pending; the caller has to check its status.
    for (int frame = 0; frame < 5 && !task.IsCompleted(); ++frame)
        Step();
    return task;
}

std::shared_ptr<game::MasterManager> ShippedMasterFixture::LoadShipped() {
    auto manager = std::make_shared<game::MasterManager>();
    const engine::Task<> task = LoadAndWait(*manager);
    // EXPECT does not stop the test, so the manager is returned even after a failed load.
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    return manager;
}

} // namespace master_test
