/*
 * Follows the chain a start at a given stage depends on: the world table, the row for the world
 * and stage, then the stage record that row names. The first link that fails ends the check with a
 * message naming the file concerned.
 */
#include "app/StartStage.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterTables.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StageLayout.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace app {

std::string FindStartStageProblem(int world, int stage) {
    const std::string name = "world " + std::to_string(world) + " stage " + std::to_string(stage);
    const std::filesystem::path root = engine::AssetRegistry::AssetsRoot();
    const std::string tableFile = game::MasterManager::FileOf(game::MasterKind::World);
    const std::optional<std::string> text = engine::AssetRegistry::ReadFile(root / tableFile);
    if (!text) return "cannot read the world table " + (root / tableFile).string();
    game::WorldMaster table;
    try {
        table.ImportJson(*text);
    } catch (const engine::Exception& e) {
        return "the world table " + (root / tableFile).string() + " does not load: " + e.what();
    }
    for (const game::WorldMasterRow& row : table.Rows()) {
        // The first matching row decides the result, since each path below returns; a later row
        // with the same numbers is not looked at.
        if (row.WorldId != world || row.StageNo != stage) continue;
        const std::filesystem::path record =
            root / game::StageCatalogue::RecordFolder() / (row.StageAddressName + ".json");
        const std::optional<std::string> recordText = engine::AssetRegistry::ReadFile(record);
        if (!recordText)
            return name + " names the stage " + row.StageAddressName + ", whose record " + record.string() +
                   " cannot be read";
        try {
            const std::vector<game::StageLayoutFault> faults = game::StageLayout::ValidateRecord(
                game::StageLayout::ParseRecord(*recordText, record.string()));
            // Faults found by validation are thrown here so that they and parse errors reach the
            // same catch and share one message.
            if (!faults.empty()) throw game::StageLayoutError(faults);
        } catch (const engine::Exception& e) {
            return name + " names the stage " + row.StageAddressName + ", whose record " + record.string() +
                   " is refused: " + e.what();
        }
        return {};
    }
    // Reached when no row matched, for example "there is no world 2 stage 9 in the world table"
    // followed by its path.
    return "there is no " + name + " in the world table " + (root / tableFile).string();
}

} // namespace app
