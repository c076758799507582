#pragma once
// A fresh engine whose assets root is a private copy of the shipped master tables, so that
// a test can remove or edit files without touching the repository; the shipped texts and
// sounds are linked beside them, for reading only.

#include "engine/async/Task.h"
#include "game/data/MasterManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace master_test {

class ShippedMasterFixture : public testing_support::EngineFixture {
public:
    ShippedMasterFixture();
    ~ShippedMasterFixture() override;

    // <copy>/master/<file>
    std::filesystem::path FileOf(game::MasterKind kind) const;
    std::string ReadText(game::MasterKind kind) const;
    void WriteText(game::MasterKind kind, const std::string& text) const;

    // Starts manager.LoadAsync and steps frames until it completes (at most a few).
    engine::Task<> LoadAndWait(game::MasterManager& manager, engine::CancellationToken ct = {});
    // A manager loaded from the copy.
    std::shared_ptr<game::MasterManager> LoadShipped();

    testing_support::TempDir root{"master"};
};

} // namespace master_test
