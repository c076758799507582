#pragma once
// A fresh headless engine with the save store open on a file in a temporary folder, and the
// master tables loaded from a private copy of the shipped ones (tables can be replaced before
// loading). Restart() closes and reopens the store, as the next run of the game sees it.

#include "engine/core/Debug.h"
#include "game/data/MasterManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace save_test {

class SaveFixture : public testing_support::EngineFixture {
protected:
    SaveFixture();
    ~SaveFixture() override;

    // Replaces a table's file in the copy (before LoadMasters): rowsJson is the JSON list of rows.
    void WriteTable(game::MasterKind kind, const std::string& tableName, const std::string& rowsJson) const;
    // Loads the copy and publishes the manager as the application's.
    void LoadMasters();
    // The store as the next run finds it: only what a Save wrote to the file.
    void Restart() const;

    std::filesystem::path SaveFile() const { return dir / "savedata.dat"; }

    testing_support::TempDir dir{"save"};
    std::shared_ptr<game::MasterManager> masters;
};

} // namespace save_test
