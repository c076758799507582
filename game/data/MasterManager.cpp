/*
 * Finds, loads and keeps the master tables, one asset per MasterKind value. The integer value of a
 * kind is the link between the parts: it picks the slot in the address list, the order in which
 * loads are started and the result that Collect reads. LoadAsync drives the rest in a fixed order:
 * register addresses, load all files, cast each to its table type, store the set, check its
 * content.
 */
#include "game/data/MasterManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterContentCheck.h"
#include "game/data/MasterTableFile.h"

#include <exception>
#include <utility>
#include <vector>

namespace game {
namespace {

using FileAsset = std::shared_ptr<const MasterTableFile>;

// The two prefixes differ in case: MasterKind::World gives the address "Master/World" but the file
// "master/World.json".
constexpr auto kAddressPrefix = Hide("Master/");
constexpr auto kFilePrefix = Hide("master/");
constexpr auto kFileSuffix = Hide(".json");

// The name returned here goes into both the address and the file name, so changing one moves both.
// A new kind needs a case here and a line in Collect.
std::string KindName(MasterKind kind) {
    switch (kind) {
    case MasterKind::World:
        return Hide("World").Reveal();
    case MasterKind::WorldEnemy:
        return Hide("WorldEnemy").Reveal();
    case MasterKind::Skin:
        return Hide("Skin").Reveal();
    case MasterKind::SkinBody:
        return Hide("SkinBody").Reveal();
    case MasterKind::SkinTopping:
        return Hide("SkinTopping").Reveal();
    case MasterKind::ResultReward:
        return Hide("ResultReward").Reveal();
    case MasterKind::Collection:
        return Hide("Collection").Reveal();
    case MasterKind::CollectionCategory:
        return Hide("CollectionCategory").Reveal();
    case MasterKind::CollectionLevel:
        return Hide("CollectionLevel").Reveal();
    case MasterKind::PlayerSettings:
        return Hide("PlayerSettings").Reveal();
    case MasterKind::PlayerSize:
        return Hide("PlayerSize").Reveal();
    case MasterKind::PlayerCapacity:
        return Hide("PlayerCapacity").Reveal();
    case MasterKind::PlayerSpeed:
        return Hide("PlayerSpeed").Reveal();
    case MasterKind::PlayerBuddy:
        return Hide("PlayerBuddy").Reveal();
    case MasterKind::Settings:
        return Hide("Settings").Reveal();
    case MasterKind::CleanSweepSetting:
        return Hide("CleanSweepSetting").Reveal();
    case MasterKind::ReviewSetting:
        return Hide("ReviewSetting").Reveal();
    case MasterKind::InterstitialAdSetting:
        return Hide("InterstitialAdSetting").Reveal();
    case MasterKind::PushNotification:
        return Hide("PushNotification").Reveal();
    case MasterKind::PushNotificationText:
        return Hide("PushNotificationText").Reveal();
    case MasterKind::EnemySettings:
        return Hide("EnemySettings").Reveal();
    case MasterKind::EnemyLevel:
        return Hide("EnemyLevel").Reveal();
    case MasterKind::STownSettings:
        return Hide("STownSettings").Reveal();
    case MasterKind::STownBuilding:
        return Hide("STownBuilding").Reveal();
    case MasterKind::STownBuildingLevel:
        return Hide("STownBuildingLevel").Reveal();
    // Not a table; it leaves the switch and reaches the throw, as does a value outside the
    // enumeration. The message then ends in the number, 25 for MaxCount.
    case MasterKind::MaxCount:
        break;
    }
    throw engine::ArgumentOutOfRangeError(Hide("MasterManager: no table of kind ").Reveal() +
                                          std::to_string(static_cast<int32_t>(kind)));
}

// Loads one table asset and gives its loading handle back as soon as the asset is taken;
// the table itself stays with whoever holds it.
engine::Task<FileAsset> LoadTableAsync(std::string address, engine::CancellationToken ct) {
    // The address is taken by value so that the coroutine owns its copy while it is suspended.
    auto handle = engine::Assets::LoadAssetAsync<MasterTableFile>(address);
    auto loading = handle.Task().WithCancellation(ct);
    FileAsset asset;
    // Holds a failure or cancellation until the handle has been given back; throwing straight from
    // the wait would skip the release.
    std::exception_ptr failure;
    try {
        auto loaded = co_await loading;
        asset = std::move(loaded);
    } catch (...) {
        failure = std::current_exception();
    }
    // The release comes before the rethrow, so both outcomes pass through it. On success the
    // shared pointer in asset keeps the file alive afterwards.
    if (handle.IsValid()) engine::Assets::Release(handle);
    if (failure) std::rethrow_exception(failure);
    co_return asset;
}

// The table of the file when it is one of T; null otherwise.
template <class T> std::shared_ptr<const T> TableOf(const FileAsset& file) {
    // A missing file gives null, as does a table of another type in the cast below. The result
    // shares ownership of the table, so it outlives the list of files.
    if (!file) return nullptr;
    return std::dynamic_pointer_cast<const T>(file->Table());
}

// Expects one entry per kind, in MasterKind order: Collection is 6, so its table comes from
// files[6]. Pairing a kind with the wrong table type still compiles, but leaves that property null
// at run time.
MasterTables Collect(const std::vector<FileAsset>& files) {
    auto at = [&files](MasterKind kind) -> const FileAsset& {
        return engine::At(files, static_cast<int>(kind));
    };
    MasterTables t;
    t.World = TableOf<WorldMaster>(at(MasterKind::World));
    t.WorldEnemy = TableOf<WorldEnemyMaster>(at(MasterKind::WorldEnemy));
    t.Skin = TableOf<SkinMaster>(at(MasterKind::Skin));
    t.SkinBody = TableOf<SkinBodyMaster>(at(MasterKind::SkinBody));
    t.SkinTopping = TableOf<SkinToppingMaster>(at(MasterKind::SkinTopping));
    t.ResultReward = TableOf<ResultRewardMaster>(at(MasterKind::ResultReward));
    t.Collection = TableOf<CollectionMaster>(at(MasterKind::Collection));
    t.CollectionCategory = TableOf<CollectionCategoryMaster>(at(MasterKind::CollectionCategory));
    t.CollectionLevel = TableOf<CollectionLevelMaster>(at(MasterKind::CollectionLevel));
    t.PlayerSettings = TableOf<PlayerSettingsMaster>(at(MasterKind::PlayerSettings));
    t.PlayerSize = TableOf<PlayerSizeMaster>(at(MasterKind::PlayerSize));
    t.PlayerCapacity = TableOf<PlayerCapacityMaster>(at(MasterKind::PlayerCapacity));
    t.PlayerSpeed = TableOf<PlayerSpeedMaster>(at(MasterKind::PlayerSpeed));
    t.PlayerBuddy = TableOf<PlayerBuddyMaster>(at(MasterKind::PlayerBuddy));
    t.Settings = TableOf<SettingsMaster>(at(MasterKind::Settings));
    t.CleanSweepSetting = TableOf<CleanSweepSettingMaster>(at(MasterKind::CleanSweepSetting));
    t.ReviewSetting = TableOf<ReviewSettingMaster>(at(MasterKind::ReviewSetting));
    t.InterstitialAdSetting = TableOf<InterstitialAdSettingMaster>(at(MasterKind::InterstitialAdSetting));
    t.PushNotification = TableOf<PushNotificationMaster>(at(MasterKind::PushNotification));
    t.PushNotificationText = TableOf<PushNotificationTextMaster>(at(MasterKind::PushNotificationText));
    t.EnemySettings = TableOf<EnemySettingsMaster>(at(MasterKind::EnemySettings));
    t.EnemyLevel = TableOf<EnemyLevelMaster>(at(MasterKind::EnemyLevel));
    t.STownSettings = TableOf<STownSettingsMaster>(at(MasterKind::STownSettings));
    t.STownBuilding = TableOf<STownBuildingMaster>(at(MasterKind::STownBuilding));
    t.STownBuildingLevel = TableOf<STownBuildingLevelMaster>(at(MasterKind::STownBuildingLevel));
    return t;
}

} // namespace

MasterManager::MasterManager() {
    // Slot i holds the address of kind i, the order in which LoadAsync starts its loads.
    for (int32_t i = 0; i < kMasterKindCount; ++i)
        _masterAddresses[static_cast<std::size_t>(i)] = AddressOf(static_cast<MasterKind>(i));
}

std::string MasterManager::AddressOf(MasterKind kind) {
    return kAddressPrefix.Reveal() + KindName(kind);
}

std::string MasterManager::FileOf(MasterKind kind) {
    return kFilePrefix.Reveal() + KindName(kind) + kFileSuffix.Reveal();
}

void MasterManager::RegisterAssets() {
    for (int32_t i = 0; i < kMasterKindCount; ++i) {
        const auto kind = static_cast<MasterKind>(i);
        const std::string address = AddressOf(kind);
        // Skipping known addresses also lets LoadAsync run more than once without registering them
        // again.
        if (!engine::AssetRegistry::IsRegistered(address))
            engine::AssetRegistry::RegisterDataAsset<MasterTableFile>(address, FileOf(kind));
    }
}

// The coroutine uses members after it resumes, so the manager must outlive the task.
engine::Task<> MasterManager::LoadAsync(engine::CancellationToken ct) {
    // Must come first, since the loads below refer to the tables by these addresses.
    RegisterAssets();
    std::vector<engine::Task<FileAsset>> loads;
    loads.reserve(_masterAddresses.size());
    for (const std::string& address : _masterAddresses)
        loads.push_back(LoadTableAsync(address, ct));
    auto joined = engine::WhenAll(std::move(loads));
    // A failed load leaves by exception here, before _tables is touched, so a failed repeat load
    // keeps the earlier tables. A successful one replaces them, and pointers taken from the
    // getters before must then be fetched again.
    const std::vector<FileAsset> files = co_await joined;
    // Stored in one step, so readers see either none or all of the tables.
    _tables = Collect(files);
    // Runs on the stored tables and only logs: the returned count is dropped, so content
    // violations do not fault the task or remove a table.
    MasterContentCheck::LogViolations(MasterContentCheck::Check(_tables, ShippedNames::FromAssets()));
}

} // namespace game
