#include "game/stage/StageCatalogue.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/stage/FloorMaterials.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageLayout.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace game {

namespace {

constexpr auto kPrefix = Hide("Stages/");
constexpr auto kRecordFolder = Hide("stages");
constexpr auto kLayoutFolder = Hide("stages/layouts");
constexpr auto kNoRecord =
    Hide("StageCatalogue: stage {0}: cannot read its record {1} (tools/stage_layout writes it from {2})");
constexpr auto kRefused = Hide("StageCatalogue: stage {0}: its record {1} is refused");
constexpr auto kFolderUnreadable = Hide("StageCatalogue: no stages registered from ");

// The stem of every ".json" file in the folder, sorted (directory order is the file system's;
// registration must not depend on it).
std::vector<std::string> JsonStems(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    }
    if (error)
        engine::Debug::LogWarning(kFolderUnreadable.Reveal() + folder.string() + ": " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

// The stage's record, read at each instantiation. A record the layout tool would refuse is refused,
// among them one that gives one id to two places: the interrupted-stage record finds the objects by
// their ids, so a resumed stage would take one for the other.
StageRecord LoadRecord(const std::string& name) {
    const std::filesystem::path root = engine::AssetRegistry::AssetsRoot();
    const std::filesystem::path file = root / StageCatalogue::RecordFolder() / (name + ".json");
    const std::optional<std::string> text = engine::AssetRegistry::ReadFile(file);
    if (!text) {
        const std::filesystem::path layout = root / StageCatalogue::LayoutFolder() / (name + ".json");
        throw engine::InvalidOperationError(
            engine::Format(kNoRecord.Reveal(), name, file.string(), layout.string()));
    }
    StageRecord record = StageLayout::ParseRecord(*text, file.string());
    // A record the tool would refuse is not built: one with no floor area would clear by itself,
    // one naming a floor area past the record's five would fail every frame.
    if (const std::vector<StageLayoutFault> faults = StageLayout::ValidateRecord(record); !faults.empty()) {
        std::string problems;
        for (const StageLayoutFault& fault : faults)
            problems += (problems.empty() ? "" : "; ") + fault.ToString();
        throw StageLayoutError({{engine::Format(kRefused.Reveal(), name, file.string()), problems}});
    }
    return record;
}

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
    return JsonStems(engine::AssetRegistry::AssetsRoot() / RecordFolder());
}

int StageCatalogue::Register() {
    RegisterFloorMaterials();
    // A stage with a layout but no record is registered too, so that loading it names the
    // missing record rather than an unknown address.
    std::set<std::string> names;
    for (const std::string& name : ShippedStageNames())
        names.insert(name);
    for (const std::string& name : JsonStems(engine::AssetRegistry::AssetsRoot() / LayoutFolder()))
        names.insert(name);
    int count = 0;
    for (const std::string& name : names) {
        const std::string address = StageAddress(name);
        if (!engine::IsValidAssetKey(address)) continue;
        // One stage is built per world scene.
        engine::AssetRegistry::RegisterPrefab(address, [name](engine::Transform* parent) {
            return StageBuilder::Build(LoadRecord(name), parent);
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
