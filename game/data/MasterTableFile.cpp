#include "game/data/MasterTableFile.h"

#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"
#include "game/data/HiddenText.h"
#include "game/data/MasterTables.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
namespace {

using Builder = std::shared_ptr<const MasterTableBase> (*)(const engine::Json& rows);

template <class T> std::shared_ptr<const MasterTableBase> Build(const engine::Json& rows) {
    std::vector<typename T::Row> list;
    if (!rows.is_null()) engine::JsonSerializer::FromJsonValue(rows, list);
    return std::make_shared<const T>(std::move(list));
}

struct Entry {
    std::string (*name)();
    Builder build;
};

template <class T> constexpr Entry EntryOf() {
    return Entry{&T::Name, &Build<T>};
}

constexpr Entry kEntries[] = {
    EntryOf<WorldMaster>(),
    EntryOf<WorldEnemyMaster>(),
    EntryOf<SkinMaster>(),
    EntryOf<SkinBodyMaster>(),
    EntryOf<SkinToppingMaster>(),
    EntryOf<ResultRewardMaster>(),
    EntryOf<CollectionMaster>(),
    EntryOf<CollectionCategoryMaster>(),
    EntryOf<CollectionLevelMaster>(),
    EntryOf<PlayerSettingsMaster>(),
    EntryOf<PlayerSizeMaster>(),
    EntryOf<PlayerCapacityMaster>(),
    EntryOf<PlayerSpeedMaster>(),
    EntryOf<PlayerBuddyMaster>(),
    EntryOf<SettingsMaster>(),
    EntryOf<CleanSweepSettingMaster>(),
    EntryOf<ReviewSettingMaster>(),
    EntryOf<InterstitialAdSettingMaster>(),
    EntryOf<PushNotificationMaster>(),
    EntryOf<PushNotificationTextMaster>(),
    EntryOf<EnemySettingsMaster>(),
    EntryOf<EnemyLevelMaster>(),
    EntryOf<STownSettingsMaster>(),
    EntryOf<STownBuildingMaster>(),
    EntryOf<STownBuildingLevelMaster>(),
};

constexpr auto kUnknownTable = Hide("master table file: unknown table '");
constexpr auto kBadRows = Hide("master table file of ");

} // namespace

void MasterTableFile::AfterDeserialize() {
    for (const Entry& entry : kEntries) {
        if (entry.name() != _tableName) continue;
        try {
            _table = entry.build(_rows);
        } catch (const engine::SerializationError& e) {
            throw engine::SerializationError(kBadRows.Reveal() + _tableName + ": " + e.what());
        }
        _rows = engine::Json(); // the rows now live in the table
        return;
    }
    throw engine::SerializationError(kUnknownTable.Reveal() + _tableName + "'");
}

} // namespace game
