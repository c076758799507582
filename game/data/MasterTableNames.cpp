/*
 * Defines the text name of each master table class. The same string is the tag that
 * MasterTableFile matches against an asset's "Table" member and the name shown in lookup errors,
 * so changing one here means changing the tag in that table's asset too. Each name is stored in
 * hidden form as a constant and revealed into a new string on every call.
 */
#include "game/data/MasterTables.h"

#include "game/base/HiddenText.h"

namespace game {

std::string WorldMaster::Name() {
    static constexpr auto kName = Hide("WorldMaster");
    return kName.Reveal();
}
std::string WorldEnemyMaster::Name() {
    static constexpr auto kName = Hide("WorldEnemyMaster");
    return kName.Reveal();
}
std::string SkinMaster::Name() {
    static constexpr auto kName = Hide("SkinMaster");
    return kName.Reveal();
}
std::string SkinBodyMaster::Name() {
    static constexpr auto kName = Hide("SkinBodyMaster");
    return kName.Reveal();
}
std::string SkinToppingMaster::Name() {
    static constexpr auto kName = Hide("SkinToppingMaster");
    return kName.Reveal();
}
std::string ResultRewardMaster::Name() {
    static constexpr auto kName = Hide("ResultRewardMaster");
    return kName.Reveal();
}
// Tags are compared whole, so this name does not also catch the collection category and level
// tables that begin with the same word.
std::string CollectionMaster::Name() {
    static constexpr auto kName = Hide("CollectionMaster");
    return kName.Reveal();
}
std::string CollectionCategoryMaster::Name() {
    static constexpr auto kName = Hide("CollectionCategoryMaster");
    return kName.Reveal();
}
std::string CollectionLevelMaster::Name() {
    static constexpr auto kName = Hide("CollectionLevelMaster");
    return kName.Reveal();
}
std::string PlayerSettingsMaster::Name() {
    static constexpr auto kName = Hide("PlayerSettingsMaster");
    return kName.Reveal();
}
// Shown in the position error when GetSizeCostToLevel is asked for a level beyond the table's
// rows; the speed and buddy names serve their cost queries the same way.
std::string PlayerSizeMaster::Name() {
    static constexpr auto kName = Hide("PlayerSizeMaster");
    return kName.Reveal();
}
std::string PlayerCapacityMaster::Name() {
    static constexpr auto kName = Hide("PlayerCapacityMaster");
    return kName.Reveal();
}
std::string PlayerSpeedMaster::Name() {
    static constexpr auto kName = Hide("PlayerSpeedMaster");
    return kName.Reveal();
}
std::string PlayerBuddyMaster::Name() {
    static constexpr auto kName = Hide("PlayerBuddyMaster");
    return kName.Reveal();
}
// The player, enemy and town settings names end in this same text, but only an exact match selects
// a table, so each tag still finds its own builder.
std::string SettingsMaster::Name() {
    static constexpr auto kName = Hide("SettingsMaster");
    return kName.Reveal();
}
// Setting 9 in a table of three rows logs "CleanSweepSettingMaster: no row at position 8" before
// the fallback is used.
std::string CleanSweepSettingMaster::Name() {
    static constexpr auto kName = Hide("CleanSweepSettingMaster");
    return kName.Reveal();
}
std::string ReviewSettingMaster::Name() {
    static constexpr auto kName = Hide("ReviewSettingMaster");
    return kName.Reveal();
}
std::string InterstitialAdSettingMaster::Name() {
    static constexpr auto kName = Hide("InterstitialAdSettingMaster");
    return kName.Reveal();
}
std::string PushNotificationMaster::Name() {
    static constexpr auto kName = Hide("PushNotificationMaster");
    return kName.Reveal();
}
std::string PushNotificationTextMaster::Name() {
    static constexpr auto kName = Hide("PushNotificationTextMaster");
    return kName.Reveal();
}
std::string EnemySettingsMaster::Name() {
    static constexpr auto kName = Hide("EnemySettingsMaster");
    return kName.Reveal();
}
std::string EnemyLevelMaster::Name() {
    static constexpr auto kName = Hide("EnemyLevelMaster");
    return kName.Reveal();
}
std::string STownSettingsMaster::Name() {
    static constexpr auto kName = Hide("STownSettingsMaster");
    return kName.Reveal();
}
std::string STownBuildingMaster::Name() {
    static constexpr auto kName = Hide("STownBuildingMaster");
    return kName.Reveal();
}
// Must stay different from the building table's name, since the loader takes the first entry whose
// name equals the tag.
std::string STownBuildingLevelMaster::Name() {
    static constexpr auto kName = Hide("STownBuildingLevelMaster");
    return kName.Reveal();
}

} // namespace game
