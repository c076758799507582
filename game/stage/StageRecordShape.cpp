/*
 * Reduces a stage record to what a saved interrupted stage is compared with: dirt points per tile
 * and place ids per kind. One function works on a record in memory; the other reads the stage's
 * JSON from the assets folder, parses it and passes it to the first.
 */
#include "game/stage/StageRecordShape.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/stage/StageCatalogue.h"

#include <filesystem>

namespace game {

namespace {

constexpr auto kDirtyObject = Hide("DirtyObject");
constexpr auto kCollectionItemGenerator = Hide("CollectionItemGenerator");
constexpr auto kTreasureBoxGenerator = Hide("TreasureBoxGenerator");
constexpr auto kScrapObject = Hide("ScrapObject");
constexpr auto kHuman = Hide("Human");
constexpr auto kBoostItemGenerator = Hide("BoostItemGenerator");
constexpr auto kShowerUnlock = Hide("ShowerUnlock");

} // namespace

InterruptionStageShape InterruptionShapeOf(const StageRecord& record) {
    InterruptionStageShape shape;
    shape.Stage = record.Stage;
    for (const StageRecordArea& area : record.Areas) {
        // An area without tiles still gets its empty list, so list positions keep matching area
        // positions.
        std::vector<int32_t>& tiles = shape.TilePoints.emplace_back();
        for (const DirtyFloorParam& tile : area._dirtyFloorParams)
            tiles.push_back(tile.CleanedFlagTotalFlagCount());
    }
    // The set pointers aim into the local shape, so it must stay in place until the loop below
    // ends. A kind absent from this table, such as "TradeArea", adds nothing to the shape.
    const std::pair<std::string, std::set<uint32_t>*> kinds[] = {
        {kDirtyObject.Reveal(), &shape.DirtyObjects},
        {kCollectionItemGenerator.Reveal(), &shape.CollectionItemGenerators},
        {kTreasureBoxGenerator.Reveal(), &shape.TreasureBoxGenerators},
        {kScrapObject.Reveal(), &shape.Scraps},
        {kHuman.Reveal(), &shape.Humans},
        {kBoostItemGenerator.Reveal(), &shape.BoostItemGenerators},
        {kShowerUnlock.Reveal(), &shape.ShowerUnlocks},
    };
    for (const StageRecordPlace& place : record.Places) {
        for (const auto& [kind, ids] : kinds)
            if (place.Kind == kind) ids->insert(place.Id);
    }
    return shape;
}

std::optional<InterruptionStageShape> InterruptionShapeOfStage(const std::string& stageAddressName) {
    const std::filesystem::path path =
        std::filesystem::path(StageCatalogue::RecordFolder()) / (stageAddressName + ".json");
    const std::optional<std::string> text =
        engine::AssetRegistry::ReadFile(engine::AssetRegistry::AssetsRoot() / path);
    if (!text) return std::nullopt;
    try {
        return InterruptionShapeOf(StageLayout::ParseRecord(*text, path.string()));
    } catch (const engine::Exception&) {
        // A parse failure ends like an unreadable file, with no shape, so callers have one case to
        // handle.
        return std::nullopt;
    }
}

} // namespace game
