#pragma once
// Holds every master table of the game for the whole run. The application manager creates
// one at start-up and awaits LoadAsync before anything reads a table; the tables are then
// reached through the properties and read through their own lookups.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "game/data/MasterTables.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

// The position of each table in the address list and in the load results.
enum class MasterKind : int32_t {
    World = 0,
    WorldEnemy = 1,
    Skin = 2,
    SkinBody = 3,
    SkinTopping = 4,
    ResultReward = 5,
    Collection = 6,
    CollectionCategory = 7,
    CollectionLevel = 8,
    PlayerSettings = 9,
    PlayerSize = 10,
    PlayerCapacity = 11,
    PlayerSpeed = 12,
    PlayerBuddy = 13,
    Settings = 14,
    CleanSweepSetting = 15,
    ReviewSetting = 16,
    InterstitialAdSetting = 17,
    PushNotification = 18,
    PushNotificationText = 19,
    EnemySettings = 20,
    EnemyLevel = 21,
    STownSettings = 22,
    STownBuilding = 23,
    STownBuildingLevel = 24,
    MaxCount = 25,
};

inline constexpr int32_t kMasterKindCount = static_cast<int32_t>(MasterKind::MaxCount);

class MasterManager {
public:
    // Fills the address list; loads nothing.
    MasterManager();

    // Loads the 25 table assets together. Completes once all are in place; a load that
    // fails or is cancelled faults the task and no property is set. An asset of another
    // table leaves only its own property null. The loaded tables are then checked, against
    // the texts and sounds under the assets root too, and every content violation is logged
    // as an error.
    engine::Task<> LoadAsync(engine::CancellationToken ct);

    const std::array<std::string, kMasterKindCount>& MasterAddresses() const { return _masterAddresses; }

    // The address and the file under the assets root of a table's asset.
    static std::string AddressOf(MasterKind kind);
    static std::string FileOf(MasterKind kind);
    // Registers every master address that is not registered yet with its file. LoadAsync
    // calls it; a registration made beforehand (a test's) is kept.
    static void RegisterAssets();

    // Null until LoadAsync has completed, and for a table whose asset was of another table.
    const WorldMaster* World() const { return _tables.World.get(); }
    const WorldEnemyMaster* WorldEnemy() const { return _tables.WorldEnemy.get(); }
    const SkinMaster* Skin() const { return _tables.Skin.get(); }
    const SkinBodyMaster* SkinBody() const { return _tables.SkinBody.get(); }
    const SkinToppingMaster* SkinTopping() const { return _tables.SkinTopping.get(); }
    const ResultRewardMaster* ResultReward() const { return _tables.ResultReward.get(); }
    const CollectionMaster* Collection() const { return _tables.Collection.get(); }
    const CollectionCategoryMaster* CollectionCategory() const { return _tables.CollectionCategory.get(); }
    const CollectionLevelMaster* CollectionLevel() const { return _tables.CollectionLevel.get(); }
    const PlayerSettingsMaster* PlayerSettings() const { return _tables.PlayerSettings.get(); }
    const PlayerSizeMaster* PlayerSize() const { return _tables.PlayerSize.get(); }
    const PlayerCapacityMaster* PlayerCapacity() const { return _tables.PlayerCapacity.get(); }
    const PlayerSpeedMaster* PlayerSpeed() const { return _tables.PlayerSpeed.get(); }
    const PlayerBuddyMaster* PlayerBuddy() const { return _tables.PlayerBuddy.get(); }
    const SettingsMaster* Settings() const { return _tables.Settings.get(); }
    const CleanSweepSettingMaster* CleanSweepSetting() const { return _tables.CleanSweepSetting.get(); }
    const ReviewSettingMaster* ReviewSetting() const { return _tables.ReviewSetting.get(); }
    const InterstitialAdSettingMaster* InterstitialAdSetting() const {
        return _tables.InterstitialAdSetting.get();
    }
    const PushNotificationMaster* PushNotification() const { return _tables.PushNotification.get(); }
    const PushNotificationTextMaster* PushNotificationText() const {
        return _tables.PushNotificationText.get();
    }
    const EnemySettingsMaster* EnemySettings() const { return _tables.EnemySettings.get(); }
    const EnemyLevelMaster* EnemyLevel() const { return _tables.EnemyLevel.get(); }
    const STownSettingsMaster* STownSettings() const { return _tables.STownSettings.get(); }
    const STownBuildingMaster* STownBuilding() const { return _tables.STownBuilding.get(); }
    const STownBuildingLevelMaster* STownBuildingLevel() const { return _tables.STownBuildingLevel.get(); }

    // All 25 at once (for the content check).
    const MasterTables& Tables() const { return _tables; }

private:
    std::array<std::string, kMasterKindCount> _masterAddresses;
    MasterTables _tables;
};

} // namespace game
