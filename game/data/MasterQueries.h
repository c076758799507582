#pragma once
// Searches over the master tables that several subsystems share. Nothing is cached: each
// call walks the rows anew. Rows are the tables' own, read-only.
//
// A query "fails" by throwing: engine::InvalidOperationError when no row matches, and
// engine::NullReferenceError when it is given no table. The callers ask only for rows that
// the shipped tables hold.

#include "game/data/MasterTables.h"

#include <cstdint>
#include <vector>

namespace game {

class MasterQueries {
public:
    // The first row of (worldId, stageNo); fails when there is none.
    static const WorldMasterRow& GetWorldRow(const WorldMaster* table, int32_t worldId, int32_t stageNo);
    // The largest StageNo of the world; fails when the world has no row.
    static int32_t GetLastStageNo(const WorldMaster* table, int32_t worldId);
    static const WorldEnemyMasterRow& GetWorldEnemyRow(const WorldEnemyMaster* table, int32_t worldId,
                                                       int32_t stageNo);

    // The skins of one category in shop order (Index ascending; ties keep table order).
    static std::vector<const SkinMasterRow*> GetSkinRowsOfType(const SkinMaster* table,
                                                               SkinCategoryKind category);
    // Null for a negative number (without searching); otherwise the first matching row,
    // failing when there is none.
    static const SkinMasterRow* GetSkinRow(const SkinMaster* table, SkinCategoryKind category,
                                           int32_t skinId);
    static const SkinToppingMasterRow* GetToppingRow(const SkinToppingMaster* table, int32_t skinId);
    static const SkinBodyMasterRow* GetBodyRow(const SkinBodyMaster* table, int32_t skinId);
    static const ResultRewardMasterRow* GetResultRewardRow(const ResultRewardMaster* table, int32_t sequence);

    // The money spent to reach level: the Cost of the rows at positions 0 to level - 2 of the
    // whole table, whatever their TableType (a position past the end logs and adds nothing).
    // Saturates at the 32-bit range.
    static int32_t GetSizeCostToLevel(const PlayerSizeMaster* table, int32_t level);
    static int32_t GetSpeedCostToLevel(const PlayerSpeedMaster* table, int32_t level);
    static int32_t GetBuddyCostToLevel(const PlayerBuddyMaster* table, int32_t level);

    // Every building, SortIndex ascending (ties keep table order).
    static std::vector<const STownBuildingMasterRow*> GetBuildingRowsSorted(const STownBuildingMaster* table);
};

class CollectionLevelMasterQuery {
public:
    // The last row in table order whose RequiredNum <= collectedCount; null when none.
    static const CollectionLevelMasterRow* GetLevelRow(const CollectionLevelMaster* table,
                                                       int32_t collectedCount);
    // Its Level; 0 when there is none.
    static int32_t GetLevel(const CollectionLevelMaster* table, int32_t collectedCount);
};

class CollectionMasterQuery {
public:
    static std::vector<const CollectionMasterRow*> GetRowsOfCategory(const CollectionMaster* table,
                                                                     int32_t categoryId);
    // The item in cell indexInCategory of card categoryIndex (category ids count from 1);
    // fails when there is none.
    static const CollectionMasterRow& GetRowAt(const CollectionMaster* table, int32_t categoryIndex,
                                               int32_t indexInCategory);
};

class CleanSweepSettingQuery {
public:
    // The stage-clear percent of the clean-sweep row at position settingId - 1. A setting
    // that selects no row logs the table's position error and takes the row at position 0
    // (the built-in default setting 1), or 100 when the table is empty, so that a bad remote
    // value cannot stop every stage from starting.
    static int32_t GetStageClearPercent(const CleanSweepSettingMaster* table, int32_t settingId);
};

class MasterFieldUtil {
public:
    static float GetDirtRate(const WorldMasterRow* row);
};

} // namespace game
