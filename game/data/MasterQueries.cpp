/*
 * Answers lookups over the master tables by scanning rows in table order or picking them by
 * position. Require turns a null table into an exception before any row is touched, and searches
 * that must succeed end in NoMatch, which throws with the table's name and the key sought. Row
 * results point into the table's own storage, so the table must outlive every row a caller keeps.
 */
#include "game/data/MasterQueries.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// One message serves every table type, so the error does not say which table was missing.
template <class T> const T& Require(const T* table) {
    static constexpr auto kNoTable = Hide("master query: the table is missing");
    return engine::Deref(table, kNoTable.Reveal());
}

// Being noreturn lets the searches end with this call and no return value. For world 2 stage 5 the
// text reads "WorldMaster: no row matches world 2 stage 5".
[[noreturn]] void NoMatch(const std::string& table, std::string_view what) {
    throw engine::InvalidOperationError(table + Hide(": no row matches ").Reveal() + std::string(what));
}

// Shared by the size, speed and buddy costs; T needs only GetRow and rows with a Cost. Level 4
// adds the costs at positions 0, 1 and 2, the three steps up from level 1.
template <class T> int32_t CostToLevel(const T* table, int32_t level) {
    const T& rows = Require(table);
    // Level 1 and below cost nothing. The table is checked before this, so a null table throws
    // even for level 1.
    if (level - 1 < 1) return 0;
    // A 64-bit sum cannot wrap before the clamp: two costs of 2,000,000,000 add up to
    // 4,000,000,000 and are returned as 2,147,483,647.
    int64_t sum = 0;
    for (int32_t p = 0; p <= level - 2; ++p) {
        if (const auto* row = rows.GetRow(p)) sum += row->Cost;
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string WorldStageText(int32_t worldId, int32_t stageNo) {
    return engine::Format(Hide("world {0} stage {1}").Reveal(), worldId, stageNo);
}

} // namespace

const WorldMasterRow& MasterQueries::GetWorldRow(const WorldMaster* table, int32_t worldId, int32_t stageNo) {
    for (const auto& row : Require(table).Rows()) {
        if (row.WorldId == worldId && row.StageNo == stageNo) return row;
    }
    NoMatch(WorldMaster::Name(), WorldStageText(worldId, stageNo));
}

int32_t MasterQueries::GetLastStageNo(const WorldMaster* table, int32_t worldId) {
    bool found = false;
    int32_t last = 0;
    for (const auto& row : Require(table).Rows()) {
        if (row.WorldId != worldId) continue;
        // The first matching row seeds the maximum, so the starting 0 never competes with real
        // stage numbers. Stages 1, 3, 2 give 3, whatever the row order.
        last = found ? std::max(last, row.StageNo) : row.StageNo;
        found = true;
    }
    if (!found) NoMatch(WorldMaster::Name(), engine::Format(Hide("world {0}").Reveal(), worldId));
    return last;
}

const WorldEnemyMasterRow& MasterQueries::GetWorldEnemyRow(const WorldEnemyMaster* table, int32_t worldId,
                                                           int32_t stageNo) {
    for (const auto& row : Require(table).Rows()) {
        if (row.WorldId == worldId && row.StageNo == stageNo) return row;
    }
    NoMatch(WorldEnemyMaster::Name(), WorldStageText(worldId, stageNo));
}

// A category without rows gives an empty list, not an exception. The pointers lead into the table,
// so sorting them leaves the table's own order alone.
std::vector<const SkinMasterRow*> MasterQueries::GetSkinRowsOfType(const SkinMaster* table,
                                                                   SkinCategoryKind category) {
    std::vector<const SkinMasterRow*> rows;
    for (const auto& row : Require(table).Rows()) {
        if (row.SkinType == category) rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SkinMasterRow* a, const SkinMasterRow* b) { return a->Index < b->Index; });
    return rows;
}

const SkinMasterRow* MasterQueries::GetSkinRow(const SkinMaster* table, SkinCategoryKind category,
                                               int32_t skinId) {
    // This test comes before Require, so a negative number gives null even when the table itself
    // is null. The topping, body and result reward lookups below keep the same order.
    if (skinId < 0) return nullptr;
    for (const auto& row : Require(table).Rows()) {
        if (row.SkinType == category && row.SkinId == skinId) return &row;
    }
    NoMatch(SkinMaster::Name(), engine::Format(Hide("skin {0} of category {1}").Reveal(), skinId,
                                               static_cast<int32_t>(category)));
}

// Unlike GetSkinRow, this matches on the skin number alone, as does GetBodyRow.
const SkinToppingMasterRow* MasterQueries::GetToppingRow(const SkinToppingMaster* table, int32_t skinId) {
    if (skinId < 0) return nullptr;
    for (const auto& row : Require(table).Rows()) {
        if (row.SkinId == skinId) return &row;
    }
    NoMatch(SkinToppingMaster::Name(), engine::Format(Hide("skin {0}").Reveal(), skinId));
}

const SkinBodyMasterRow* MasterQueries::GetBodyRow(const SkinBodyMaster* table, int32_t skinId) {
    if (skinId < 0) return nullptr;
    for (const auto& row : Require(table).Rows()) {
        if (row.SkinId == skinId) return &row;
    }
    NoMatch(SkinBodyMaster::Name(), engine::Format(Hide("skin {0}").Reveal(), skinId));
}

const ResultRewardMasterRow* MasterQueries::GetResultRewardRow(const ResultRewardMaster* table,
                                                               int32_t sequence) {
    if (sequence < 0) return nullptr;
    for (const auto& row : Require(table).Rows()) {
        if (row.Sequence == sequence) return &row;
    }
    NoMatch(ResultRewardMaster::Name(), engine::Format(Hide("sequence {0}").Reveal(), sequence));
}

int32_t MasterQueries::GetSizeCostToLevel(const PlayerSizeMaster* table, int32_t level) {
    return CostToLevel(table, level);
}

int32_t MasterQueries::GetSpeedCostToLevel(const PlayerSpeedMaster* table, int32_t level) {
    return CostToLevel(table, level);
}

int32_t MasterQueries::GetBuddyCostToLevel(const PlayerBuddyMaster* table, int32_t level) {
    return CostToLevel(table, level);
}

// Sorts pointers rather than rows, so positions used with GetRow stay as authored. An empty table
// gives an empty list.
std::vector<const STownBuildingMasterRow*>
MasterQueries::GetBuildingRowsSorted(const STownBuildingMaster* table) {
    std::vector<const STownBuildingMasterRow*> rows;
    for (const auto& row : Require(table).Rows())
        rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const STownBuildingMasterRow* a, const STownBuildingMasterRow* b) {
                         return a->SortIndex < b->SortIndex;
                     });
    return rows;
}

const CollectionLevelMasterRow* CollectionLevelMasterQuery::GetLevelRow(const CollectionLevelMaster* table,
                                                                        int32_t collectedCount) {
    const CollectionLevelMasterRow* found = nullptr;
    for (const auto& row : Require(table).Rows()) {
        // The scan does not stop at the first hit. With RequiredNum 0, 20, 10 and a count of 25,
        // the third row is returned although the second asks for more, so the table's row order
        // decides the level.
        if (row.RequiredNum <= collectedCount) found = &row; // the last qualifying row, not the highest
    }
    return found;
}

// Level 0 stands for a count below every RequiredNum, and for an empty table.
int32_t CollectionLevelMasterQuery::GetLevel(const CollectionLevelMaster* table, int32_t collectedCount) {
    const auto* row = GetLevelRow(table, collectedCount);
    return row != nullptr ? row->Level : 0;
}

// Rows keep table order and are not sorted by IndexInCategory; an unknown category gives an empty
// list.
std::vector<const CollectionMasterRow*>
CollectionMasterQuery::GetRowsOfCategory(const CollectionMaster* table, int32_t categoryId) {
    std::vector<const CollectionMasterRow*> rows;
    for (const auto& row : Require(table).Rows()) {
        if (row.CategoryId == categoryId) rows.push_back(&row);
    }
    return rows;
}

const CollectionMasterRow& CollectionMasterQuery::GetRowAt(const CollectionMaster* table,
                                                           int32_t categoryIndex, int32_t indexInCategory) {
    // Card 0 is category 1. Adding in 64 bits keeps the largest 32-bit index from overflowing; it
    // then simply matches no row.
    const int64_t categoryId = static_cast<int64_t>(categoryIndex) + 1;
    for (const auto& row : Require(table).Rows()) {
        if (row.CategoryId == categoryId && row.IndexInCategory == indexInCategory) return row;
    }
    NoMatch(CollectionMaster::Name(),
            engine::Format(Hide("cell {0} of card {1}").Reveal(), indexInCategory, categoryIndex));
}

int32_t CleanSweepSettingQuery::GetStageClearPercent(const CleanSweepSettingMaster* table,
                                                     int32_t settingId) {
    const CleanSweepSettingMaster& rows = Require(table);
    // Setting 3 means position 2. The subtraction is done in 64 bits because the smallest 32-bit
    // setting minus 1 would overflow; the clamp brings it back to a negative index, which GetRow
    // rejects.
    const int64_t position = static_cast<int64_t>(settingId) - 1;
    const auto index = static_cast<int32_t>(std::clamp<int64_t>(position, std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
    // For setting 0 the index is -1: GetRow logs it and returns null, and the lines below choose
    // the fallback.
    if (const auto* row = rows.GetRow(index)) return row->StageClearPercent;
    // Must come before front(), which is undefined on an empty vector.
    if (rows.Count() == 0) return 100;
    return rows.Rows().front().StageClearPercent;
}

// A null row throws with this method's name in the message.
float MasterFieldUtil::GetDirtRate(const WorldMasterRow* row) {
    static constexpr auto kNoRow = Hide("GetDirtRate: the world row is missing");
    return engine::Deref(row, kNoRow.Reveal()).DirtRate;
}

} // namespace game
