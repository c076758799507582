/*
 * Groups the loaded master tables into one plain struct of shared pointers to const tables.
 * Copying the struct shares the tables instead of duplicating their rows, and a table lives as
 * long as any holder keeps its pointer.
 */
#pragma once
// The twenty-five master tables, one pointer each, in the master manager's kind order. A
// table that is absent (not loaded, or its asset was of another table) is null.

#include "game/data/CollectionSkinTownMasters.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/data/WorldServiceMasters.h"

#include <memory>

namespace game {

// A default-constructed value has every pointer null. The query classes take raw table pointers,
// so a member is passed with get(), and a null one makes a query that needs the table throw.
struct MasterTables {
    std::shared_ptr<const WorldMaster> World;
    std::shared_ptr<const WorldEnemyMaster> WorldEnemy;
    std::shared_ptr<const SkinMaster> Skin;
    std::shared_ptr<const SkinBodyMaster> SkinBody;
    std::shared_ptr<const SkinToppingMaster> SkinTopping;
    std::shared_ptr<const ResultRewardMaster> ResultReward;
    std::shared_ptr<const CollectionMaster> Collection;
    std::shared_ptr<const CollectionCategoryMaster> CollectionCategory;
    std::shared_ptr<const CollectionLevelMaster> CollectionLevel;
    std::shared_ptr<const PlayerSettingsMaster> PlayerSettings;
    std::shared_ptr<const PlayerSizeMaster> PlayerSize;
    std::shared_ptr<const PlayerCapacityMaster> PlayerCapacity;
    std::shared_ptr<const PlayerSpeedMaster> PlayerSpeed;
    std::shared_ptr<const PlayerBuddyMaster> PlayerBuddy;
    std::shared_ptr<const SettingsMaster> Settings;
    // Row position matters here: the clean-sweep query selects by setting number minus 1, not by
    // ID.
    std::shared_ptr<const CleanSweepSettingMaster> CleanSweepSetting;
    std::shared_ptr<const ReviewSettingMaster> ReviewSetting;
    std::shared_ptr<const InterstitialAdSettingMaster> InterstitialAdSetting;
    std::shared_ptr<const PushNotificationMaster> PushNotification;
    std::shared_ptr<const PushNotificationTextMaster> PushNotificationText;
    std::shared_ptr<const EnemySettingsMaster> EnemySettings;
    std::shared_ptr<const EnemyLevelMaster> EnemyLevel;
    std::shared_ptr<const STownSettingsMaster> STownSettings;
    std::shared_ptr<const STownBuildingMaster> STownBuilding;
    std::shared_ptr<const STownBuildingLevelMaster> STownBuildingLevel;
};

} // namespace game
