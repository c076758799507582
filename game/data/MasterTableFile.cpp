/*
 * Turns the parsed text of a master table asset into a typed, read-only table. AfterDeserialize
 * compares the tag with the names in kEntries and runs the matching builder, which converts the
 * JSON rows one by one. Errors gain context on the way out: the builder adds the row's position
 * and ID, and AfterDeserialize adds the table name.
 */
#include "game/data/MasterTableFile.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/serial/JsonSerializer.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterTables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
namespace {

using Builder = std::shared_ptr<const MasterTableBase> (*)(const engine::Json& rows);

constexpr auto kRowsNotAList = Hide("Rows: expected an array, found ");
// The second placeholder takes the result of IdOf, which brings its own leading space. Row 3 with
// ID 4 reads "row 3 (ID 4): ...", and without a usable ID just "row 3: ...".
constexpr auto kRowAt = Hide("row {0}{1}: {2}");
constexpr auto kRowId = Hide(" (ID {0})");

// The row's ID as the text names it, for the message about that row.
std::string IdOf(const engine::Json& row) {
    // The row may be the very thing that failed to read, so its shape is checked step by step and
    // anything unexpected yields an empty text instead of a second error.
    if (!row.is_object()) return {};
    const auto it = row.find("ID");
    if (it == row.end() || !it->is_number_integer()) return {};
    return engine::Format(kRowId.Reveal(), it->get<int64_t>());
}

// Rows are authored data: a member missing from a row, or one the row does not have, is an
// error rather than a silent zero.
template <class T> std::shared_ptr<const MasterTableBase> Build(const engine::Json& rows) {
    std::vector<typename T::Row> list;
    // Null rows build an empty table; any other value that is not an array is refused.
    if (!rows.is_null()) {
        const auto* items = rows.get_ptr<const engine::Json::array_t*>();
        if (items == nullptr)
            throw engine::SerializationError(kRowsNotAList.Reveal() +
                                             std::string(engine::detail::JsonTypeWithArticle(rows)));
        // Sized up front so that each row is read in place and list[i] matches the JSON position
        // reported in errors.
        list.resize(items->size());
        for (std::size_t i = 0; i < items->size(); ++i) {
            try {
                engine::JsonSerializer::FromJsonValue((*items)[i], list[i], {.exactMembers = true});
            } catch (const engine::SerializationError& e) {
                throw engine::SerializationError(
                    engine::Format(kRowAt.Reveal(), i, IdOf((*items)[i]), std::string(e.what())));
            }
        }
    }
    return std::make_shared<const T>(std::move(list));
}

// Holds the name function, not its result, because Name() builds its string at run time while
// kEntries is constexpr.
struct Entry {
    std::string (*name)();
    Builder build;
};

template <class T> constexpr Entry EntryOf() {
    return Entry{&T::Name, &Build<T>};
}

// A table type must be listed here to be loadable from an asset; otherwise its tag is reported as
// unknown. The order has no effect as long as the names differ.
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
            // Assigned only once the build has succeeded, so a bad row leaves _table as it was.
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
