#pragma once
// The root of the player's saved progress. It builds every section in a fixed order, loads
// them, saves them, passes the progress events on and disposes them; it owns the run-time
// models that several components watch and feeds the talent, town and collection bonuses
// into the talents and the buddies' status.
//
// A section whose load fails is logged and left "not loaded": its save and its event steps
// are skipped, so what the store holds is never written over with defaults. The other
// sections load as usual.
//
// Order of use: construct, Load once, then any events and saves, Dispose last.

#include "engine/core/Subscription.h"
#include "game/data/MasterEnums.h"
#include "game/save/BoostData.h"
#include "game/save/BuddySlimeStatus.h"
#include "game/save/CollectionData.h"
#include "game/save/ConfigData.h"
#include "game/save/DirtTankData.h"
#include "game/save/FloorCleanProgress.h"
#include "game/save/GemData.h"
#include "game/save/InstallData.h"
#include "game/save/MoneyData.h"
#include "game/save/MovementModel.h"
#include "game/save/PlayModeData.h"
#include "game/save/PlayerAreaState.h"
#include "game/save/RewardAdState.h"
#include "game/save/SkinData.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/save/UserDataSection.h"

#include <memory>
#include <vector>

namespace game {

class UserData final : public IUserDataSection {
public:
    // With the parts registered in UserDataNeighbours.
    UserData();
    explicit UserData(const game::UserDataNeighbours& neighbours);
    // Disposes it when the owner has not.
    ~UserData() override;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    void Load() override;
    void Save() override;
    void OnEvent(game::UserDataEvent kind) override;
    void Dispose() override;

    // The sections; engine::NullReferenceError once disposed.
    game::InstallData& InstallData();
    game::PlayModeData& PlayModeData();
    game::StageProgressData& StageProgressData();
    game::MoneyData& MoneyData();
    game::GemData& GemData();
    game::FloorCleanProgress& FloorCleanProgress();
    game::PlayerAreaState& PlayerAreaState();
    game::DirtTankData& DirtTankData();
    game::MovementModel& MovementModel();
    game::ConfigData& ConfigData();
    game::SkinData& SkinData();
    game::CollectionData& CollectionData();
    game::BoostData& BoostData();
    game::RewardAdState& RewardAdState();
    game::BuddySlimeStatus& BuddySlimeStatus();

    // The parts of later layers; null when not registered (or once disposed).
    game::ICollectionProgress* CollectionProgress() { return _collectionProgress; }
    game::IUserDataDisposable* TreasureBoxRewardRoller() { return _treasureBoxRewardRoller; }
    game::IUserDataSection* EnemyModel() { return _enemyModel; }
    game::ITalent* BodySizeTalent() { return _bodySizeTalent; }
    game::ITalent* CleanCapacityTalent() { return _cleanCapacityTalent; }
    game::ITalent* WalkSpeedTalent() { return _walkSpeedTalent; }
    game::ITalent* BuddyTalent() { return _buddyTalent; }
    // BodySize, WalkSpeed, CleanCapacity, Buddy (the registered ones).
    const std::vector<game::ITalent*>& Talents() const { return _talents; }
    game::ITownSaveData* GetSTownData() { return _townData; }

    // The section list in its order (17 entries with every part registered).
    const std::vector<std::unique_ptr<game::IUserDataSection>>& Sections() const { return _sections; }
    // False for a section whose load failed (its saves and event steps are skipped).
    bool IsLoaded(const game::IUserDataSection& section) const;

private:
    template <class T> T* CreateSection();
    game::ITalent* CreateTalent(game::TalentKind kind);
    template <class T> T* AddDisposable(std::unique_ptr<T> item);
    void AddSubscription(engine::Subscription subscription);

    void SetupCollectionProgress();
    void ApplyCollectionBonuses();
    void UpdateBuddySize();
    void UpdateBuddySpeed();
    void UpdateBuddyCapacity();
    void OnCleaningChanged(bool on);
    void OnPlayModeChanged(game::PlayMode mode);
    float TownRate(game::STownStatusKind kind) const;
    float CollectionBonus(game::CollectionStatusType type) const;

    game::UserDataNeighbours _neighbours;
    std::unique_ptr<game::InstallData> _installData;
    std::vector<std::unique_ptr<game::IUserDataSection>> _sections;
    std::vector<std::unique_ptr<game::IUserDataDisposable>> _disposables;
    std::vector<bool> _loaded;
    std::vector<game::ITalent*> _talents;

    game::PlayModeData* _playModeData = nullptr;
    game::StageProgressData* _stageProgressData = nullptr;
    game::MoneyData* _moneyData = nullptr;
    game::GemData* _gemData = nullptr;
    game::DirtTankData* _dirtTankData = nullptr;
    game::FloorCleanProgress* _floorCleanProgress = nullptr;
    game::PlayerAreaState* _playerAreaState = nullptr;
    game::ConfigData* _configData = nullptr;
    game::SkinData* _skinData = nullptr;
    game::CollectionData* _collectionData = nullptr;
    game::MovementModel* _movementModel = nullptr;
    game::IUserDataSection* _enemyModel = nullptr;
    game::ITalent* _bodySizeTalent = nullptr;
    game::ITalent* _cleanCapacityTalent = nullptr;
    game::ITalent* _walkSpeedTalent = nullptr;
    game::ITalent* _buddyTalent = nullptr;
    game::BoostData* _boostData = nullptr;
    game::RewardAdState* _rewardAdState = nullptr;
    game::ICollectionProgress* _collectionProgress = nullptr;
    game::IUserDataDisposable* _treasureBoxRewardRoller = nullptr;
    game::BuddySlimeStatus* _buddySlimeStatus = nullptr;
    game::ITownSaveData* _townData = nullptr;
    bool _disposed = false;
};

} // namespace game
