#include "game/stage/StageCatalogue.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/stage/FloorMaterials.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageLayout.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace game {

namespace {

constexpr auto kPrefix = Hide("Stages/");
constexpr auto kRecordFolder = Hide("stages");
constexpr auto kLayoutFolder = Hide("stages/layouts");
constexpr auto kNoRecord = Hide("StageCatalogue: cannot read the stage record ");
constexpr auto kRefusedRecord = Hide("StageCatalogue: the stage record is refused: ");
constexpr auto kFolderUnreadable = Hide("StageCatalogue: no stages registered from ");

} // namespace

std::string StageCatalogue::AddressPrefix() {
    return kPrefix.Reveal();
}

std::string StageCatalogue::StageAddress(const std::string& stageAddressName) {
    return AddressPrefix() + stageAddressName;
}

std::string StageCatalogue::RecordFolder() {
    return kRecordFolder.Reveal();
}

std::string StageCatalogue::LayoutFolder() {
    return kLayoutFolder.Reveal();
}

std::vector<std::string> StageCatalogue::ShippedStageNames() {
    const std::filesystem::path folder = engine::AssetRegistry::AssetsRoot() / RecordFolder();
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    }
    if (error)
        engine::Debug::LogWarning(kFolderUnreadable.Reveal() + folder.string() + ": " + error.message());
    // Directory order is the file system's; registration must not depend on it.
    std::sort(names.begin(), names.end());
    return names;
}

int StageCatalogue::Register() {
    RegisterFloorMaterials();
    int count = 0;
    for (const std::string& name : ShippedStageNames()) {
        const std::string address = StageAddress(name);
        if (!engine::IsValidAssetKey(address)) continue;
        const std::filesystem::path path = std::filesystem::path(RecordFolder()) / (name + ".json");
        // The record is read at each instantiation: one stage is built per world scene.
        engine::AssetRegistry::RegisterPrefab(address, [path](engine::Transform* parent) {
            const std::optional<std::string> text =
                engine::AssetRegistry::ReadFile(engine::AssetRegistry::AssetsRoot() / path);
            if (!text) throw engine::InvalidOperationError(kNoRecord.Reveal() + path.string());
            const StageRecord record = StageLayout::ParseRecord(*text, path.string());
            // A record the tool would refuse is not built: one with no floor area would clear
            // by itself, one naming a floor area past the record's five would fail every frame.
            if (std::vector<StageLayoutFault> faults = StageLayout::ValidateRecord(record); !faults.empty())
                throw engine::InvalidOperationError(kRefusedRecord.Reveal() + path.string() + ": " +
                                                    StageLayoutError(std::move(faults)).what());
            return StageBuilder::Build(record, parent);
        });
        ++count;
    }
    return count;
}

void StageCatalogue::RegisterFloorMaterials() {
    FloorMaterials::EnsureRegistered();
}

const std::vector<std::string>& StageCatalogue::FloorMaterialAddresses() {
    static const std::vector<std::string> addresses = [] {
        std::vector<std::string> out;
        for (const FloorMaterials::Entry& entry : FloorMaterials::All())
            out.push_back(entry.Address);
        return out;
    }();
    return addresses;
}

} // namespace game
