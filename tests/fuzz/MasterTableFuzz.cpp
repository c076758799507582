// A master table's asset file as the master manager loads it: the data asset's parse (the file's
// tag picks the table, so one target reaches all twenty-five), then the content check the load
// runs, over the shipped tables with this one in its place. A table that loads is written back
// under its tag, and the text read again must give the same rows.

#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"
#include "game/data/MasterContentCheck.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterTableFile.h"
#include "game/data/ShippedNames.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>
#include <string>
#include <tuple>

namespace {

using game::MasterTables;

// Every table's slot in the tables the content check reads, in the master manager's kind order.
constexpr auto kSlots = std::make_tuple(
    &MasterTables::World, &MasterTables::WorldEnemy, &MasterTables::Skin, &MasterTables::SkinBody,
    &MasterTables::SkinTopping, &MasterTables::ResultReward, &MasterTables::Collection,
    &MasterTables::CollectionCategory, &MasterTables::CollectionLevel, &MasterTables::PlayerSettings,
    &MasterTables::PlayerSize, &MasterTables::PlayerCapacity, &MasterTables::PlayerSpeed,
    &MasterTables::PlayerBuddy, &MasterTables::Settings, &MasterTables::CleanSweepSetting,
    &MasterTables::ReviewSetting, &MasterTables::InterstitialAdSetting, &MasterTables::PushNotification,
    &MasterTables::PushNotificationText, &MasterTables::EnemySettings, &MasterTables::EnemyLevel,
    &MasterTables::STownSettings, &MasterTables::STownBuilding, &MasterTables::STownBuildingLevel);

static_assert(std::tuple_size_v<decltype(kSlots)> == game::kMasterKindCount);

std::shared_ptr<const game::MasterTableBase> Parse(std::string_view text) {
    return engine::JsonSerializer::FromJson<game::MasterTableFile>(text).Table();
}

// Puts table into its slot of tables; false when it is of no table type there.
template <class T>
bool Place(MasterTables& tables, std::shared_ptr<const T> MasterTables::*slot,
           const std::shared_ptr<const game::MasterTableBase>& table) {
    auto typed = std::dynamic_pointer_cast<const T>(table);
    if (!typed) return false;
    tables.*slot = std::move(typed);
    return true;
}

bool PlaceAny(MasterTables& tables, const std::shared_ptr<const game::MasterTableBase>& table) {
    return std::apply([&](auto... slot) { return (Place(tables, slot, table) || ...); }, kSlots);
}

// Writes the table as its asset file, reads it back and compares the rows.
template <class T>
bool RoundTrip(std::shared_ptr<const T> MasterTables::*,
               const std::shared_ptr<const game::MasterTableBase>& table) {
    const auto* typed = dynamic_cast<const T*>(table.get());
    if (typed == nullptr) return false;
    engine::Json file = engine::Json::object();
    file["Table"] = T::Name();
    file["Rows"] = engine::JsonSerializer::ToJsonValue(typed->Rows());
    std::shared_ptr<const game::MasterTableBase> again;
    try {
        again = Parse(engine::DumpJson(file));
    } catch (const engine::SerializationError& e) {
        fuzz::Fail(T::Name() + ": the written table does not load: " + e.what());
    }
    const auto* reread = dynamic_cast<const T*>(again.get());
    fuzz::Require(reread != nullptr, T::Name() + ": the written table loads as another table");
    fuzz::Require(engine::JsonSerializer::ToJsonValue(reread->Rows()) == file["Rows"],
                  T::Name() + ": the rows changed across a write and a read");
    return true;
}

struct Shipped {
    MasterTables Tables;
    game::ShippedNames Names;
};

const Shipped& ShippedContent() {
    static const Shipped shipped = [] {
        Shipped s;
        for (int32_t kind = 0; kind < game::kMasterKindCount; ++kind) {
            const std::string file = game::MasterManager::FileOf(static_cast<game::MasterKind>(kind));
            fuzz::Require(PlaceAny(s.Tables, Parse(fuzz::ReadAsset(file))), file + " holds no table");
        }
        s.Names = game::ShippedNames::FromAssets();
        return s;
    }();
    return shipped;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::shared_ptr<const game::MasterTableBase> table;
    try {
        table = Parse(fuzz::AsText(data, size));
    } catch (const engine::SerializationError&) {
        return 0; // refused: the master manager's load fails
    }
    fuzz::Require(table != nullptr, "a file that loads holds no table");
    MasterTables tables = ShippedContent().Tables;
    fuzz::Require(PlaceAny(tables, table), table->TableName() + " has no slot");
    game::MasterContentCheck::LogViolations(game::MasterContentCheck::Check(tables, ShippedContent().Names));
    const bool written = std::apply([&](auto... slot) { return (RoundTrip(slot, table) || ...); }, kSlots);
    fuzz::Require(written, "the table was not written back");
    return 0;
}
