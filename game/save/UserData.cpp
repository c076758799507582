/*
 * Builds the sections and run-time models, connects them and drives them as one unit. The
 * constructor fills two owning lists, sections and disposables, while the raw member pointers only
 * refer into them; _loaded runs parallel to the section list and decides which sections take part
 * in saves and events. Load reads the sections first, then restores the collection model and the
 * town, and finally pushes their bonuses into the talents, whose observable values drive the
 * buddies' status. Later changes travel through the subscriptions, which are held among the
 * disposables until Dispose.
 */
#include "game/save/UserData.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/save/StageInterruptionStore.h"

#include <algorithm>

namespace game {

namespace {
// {0} is the index in the section list, which shifts with the registered parts: the body size
// talent is 12 with an enemy model and 11 without one.
constexpr auto kLoadFailedLog = Hide("UserData: section {0} did not load; it is not saved in this run");
constexpr auto kNoCollectionLog =
    Hide("UserData: the collection did not load; the collection model stays empty");

// A subscription held in the disposables list.
class SubscriptionHolder final : public IUserDataDisposable {
public:
    explicit SubscriptionHolder(engine::Subscription subscription) : _subscription(std::move(subscription)) {}
    void Dispose() override { _subscription.Dispose(); }

private:
    engine::Subscription _subscription;
};

// Turns a null part into engine::NullReferenceError, which is how the accessors below behave once
// Dispose has cleared their pointers.
template <class T> T& Require(T* part, const char* name) {
    return engine::Deref(part, name);
}
} // namespace

UserData::UserData() : UserData(UserDataNeighbours::Registered()) {}

UserData::UserData(const UserDataNeighbours& neighbours) : _neighbours(neighbours) {
    _installData = std::make_unique<game::InstallData>();
    _installData->Load();
    // Runs before any section is built or loaded, and takes the format version as it was loaded,
    // ahead of the Save below.
    StageInterruptionStore::DiscardIfSaveFormatOutdated(_installData->SaveFormatVersion());
    _installData->Save();

    // The order of creation is the order in which Load, Save, OnEvent and Dispose later walk the
    // list, so moving a line here moves that section in all four.
    _playModeData = CreateSection<game::PlayModeData>();
    _stageProgressData = CreateSection<game::StageProgressData>();
    _moneyData = CreateSection<game::MoneyData>();
    _gemData = CreateSection<game::GemData>();
    _dirtTankData = CreateSection<game::DirtTankData>();
    _floorCleanProgress = CreateSection<game::FloorCleanProgress>();
    _playerAreaState = CreateSection<game::PlayerAreaState>();
    _configData = CreateSection<game::ConfigData>();
    _skinData = CreateSection<game::SkinData>();
    _collectionData = CreateSection<game::CollectionData>();
    _movementModel = CreateSection<game::MovementModel>();
    if (_neighbours.MakeEnemyModel) {
        if (auto enemy = _neighbours.MakeEnemyModel()) {
            _enemyModel = enemy.get();
            _sections.push_back(std::move(enemy));
        }
    }
    _bodySizeTalent = CreateTalent(TalentKind::BodySize);
    _cleanCapacityTalent = CreateTalent(TalentKind::CleanCapacity);
    _walkSpeedTalent = CreateTalent(TalentKind::WalkSpeed);
    _buddyTalent = CreateTalent(TalentKind::Buddy);
    // In talent-kind order, not in creation order.
    for (ITalent* talent : {_bodySizeTalent, _walkSpeedTalent, _cleanCapacityTalent, _buddyTalent}) {
        // Unregistered talents are left out rather than held as null. An index therefore equals
        // its TalentKind value only when all four exist: without WalkSpeed, CleanCapacity sits at
        // index 1.
        if (talent != nullptr) _talents.push_back(talent);
    }
    _boostData = CreateSection<game::BoostData>();
    // Must follow the last section added, since both lists are read with the same index. All flags
    // start false, so a Save or OnEvent before Load reaches no section.
    _loaded.assign(_sections.size(), false);

    _rewardAdState = AddDisposable(std::make_unique<game::RewardAdState>());
    if (_neighbours.MakeCollectionProgress)
        _collectionProgress = AddDisposable(_neighbours.MakeCollectionProgress());
    if (_neighbours.MakeTreasureBoxRewardRoller)
        _treasureBoxRewardRoller = AddDisposable(_neighbours.MakeTreasureBoxRewardRoller());
    _buddySlimeStatus = AddDisposable(std::make_unique<game::BuddySlimeStatus>());
    if (_neighbours.MakeTownData) _townData = AddDisposable(_neighbours.MakeTownData());

    // Connected only after the area state and the town exist, because the handlers use them. Being
    // in place before Load, they also receive what these two sections publish while loading.
    AddSubscription(
        _floorCleanProgress->CleaningChanged().Subscribe([this](const bool& on) { OnCleaningChanged(on); }));
    AddSubscription(_playModeData->ModeChanged()->Subscribe(
        [this](const game::PlayMode& mode) { OnPlayModeChanged(mode); }));
}

// An owner that drops its user data without disposing it still ends every subscription first,
// so no handler runs into a half-destroyed root.
UserData::~UserData() {
    // An exception that leaves a destructor ends the program, so a failing Dispose is logged here
    // instead.
    try {
        Dispose();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Call it once: the subscriptions made below are added without a check for earlier ones, so a
// second call would run each handler twice per change.
void UserData::Load() {
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        try {
            _sections[i]->Load();
            _loaded[i] = true;
        } catch (const std::exception& e) {
            // One broken section must not stop the others or the start of play.
            engine::Debug::LogError(engine::Format(kLoadFailedLog.Reveal(), static_cast<int64_t>(i)));
            engine::Debug::LogException(e);
            _loaded[i] = false;
        }
    }
    // Comes after the section loop because it copies from the loaded collection section, and
    // before ApplyCollectionBonuses, which reads the bonuses from the model filled here.
    SetupCollectionProgress();
    // The tank takes the talent's value as it stands after the section loads, before the town rate
    // and collection bonus of this Load are set.
    if (_cleanCapacityTalent != nullptr) _dirtTankData->SetCapacity(_cleanCapacityTalent->GetValue());
    // The town has to be read before the TownRate calls below, which ask it for the status values
    // of its buildings.
    if (_townData != nullptr) _townData->Load();
    ApplyCollectionBonuses();
    if (_bodySizeTalent != nullptr)
        _bodySizeTalent->SetTownStatusRate(TownRate(STownStatusKind::SlimeSizeUp));
    if (_walkSpeedTalent != nullptr)
        _walkSpeedTalent->SetTownStatusRate(TownRate(STownStatusKind::SlimeSpeedUp));
    if (_cleanCapacityTalent != nullptr)
        _cleanCapacityTalent->SetTownStatusRate(TownRate(STownStatusKind::SlimeCapacityUp));
    // Each handler runs once here: a value delivers its current value on subscription.
    if (_bodySizeTalent != nullptr)
        AddSubscription(_bodySizeTalent->Value().Subscribe([this](const float&) { UpdateBuddySize(); }));
    if (_walkSpeedTalent != nullptr)
        AddSubscription(_walkSpeedTalent->Value().Subscribe([this](const float&) { UpdateBuddySpeed(); }));
    if (_cleanCapacityTalent != nullptr)
        AddSubscription(
            _cleanCapacityTalent->Value().Subscribe([this](const float&) { UpdateBuddyCapacity(); }));
}

void UserData::Save() {
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        if (_loaded[i]) _sections[i]->Save();
    }
}

void UserData::OnEvent(UserDataEvent kind) {
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        // A section that did not load would write its defaults over the stored progress.
        if (_loaded[i]) _sections[i]->OnEvent(kind);
    }
    // The town is not in the section list, so it gets this one event directly, after the sections
    // have handled it and whether or not they loaded.
    if (kind == UserDataEvent::StageClear && _townData != nullptr) _townData->AddStageCleared();
}

void UserData::Dispose() {
    if (_disposed) return;
    // Set before the work starts, so the destructor's call after an owner's Dispose does nothing,
    // and neither does a call made while disposing.
    _disposed = true;
    for (auto& section : _sections) {
        if (section) section->Dispose();
    }
    for (auto& item : _disposables) {
        if (item) item->Dispose();
    }
    // Nothing is destroyed until both loops have disposed their items. The disposables go first,
    // so the subscriptions are gone while the sections they watch and capture still exist.
    _disposables.clear();
    _sections.clear();
    // With the lists empty and the town pointer null, a later Save or OnEvent passes through
    // without effect.
    _loaded.clear();
    _talents.clear();
    _playModeData = nullptr;
    _stageProgressData = nullptr;
    _moneyData = nullptr;
    _gemData = nullptr;
    _dirtTankData = nullptr;
    _floorCleanProgress = nullptr;
    _playerAreaState = nullptr;
    _configData = nullptr;
    _skinData = nullptr;
    _collectionData = nullptr;
    _movementModel = nullptr;
    _enemyModel = nullptr;
    _bodySizeTalent = nullptr;
    _cleanCapacityTalent = nullptr;
    _walkSpeedTalent = nullptr;
    _buddyTalent = nullptr;
    _boostData = nullptr;
    _rewardAdState = nullptr;
    _collectionProgress = nullptr;
    _treasureBoxRewardRoller = nullptr;
    _buddySlimeStatus = nullptr;
    _townData = nullptr;
}

game::InstallData& UserData::InstallData() {
    // The install data is owned outside the section list and Dispose leaves it in place, so this
    // accessor still works afterwards.
    return Require(_installData.get(), "InstallData");
}
game::PlayModeData& UserData::PlayModeData() {
    return Require(_playModeData, "PlayModeData");
}
game::StageProgressData& UserData::StageProgressData() {
    return Require(_stageProgressData, "StageProgressData");
}
game::MoneyData& UserData::MoneyData() {
    return Require(_moneyData, "MoneyData");
}
game::GemData& UserData::GemData() {
    return Require(_gemData, "GemData");
}
game::FloorCleanProgress& UserData::FloorCleanProgress() {
    return Require(_floorCleanProgress, "FloorCleanProgress");
}
game::PlayerAreaState& UserData::PlayerAreaState() {
    return Require(_playerAreaState, "PlayerAreaState");
}
game::DirtTankData& UserData::DirtTankData() {
    return Require(_dirtTankData, "DirtTankData");
}
game::MovementModel& UserData::MovementModel() {
    return Require(_movementModel, "MovementModel");
}
game::ConfigData& UserData::ConfigData() {
    return Require(_configData, "ConfigData");
}
game::SkinData& UserData::SkinData() {
    return Require(_skinData, "SkinData");
}
game::CollectionData& UserData::CollectionData() {
    return Require(_collectionData, "CollectionData");
}
game::BoostData& UserData::BoostData() {
    return Require(_boostData, "BoostData");
}
game::RewardAdState& UserData::RewardAdState() {
    return Require(_rewardAdState, "RewardAdState");
}
game::BuddySlimeStatus& UserData::BuddySlimeStatus() {
    return Require(_buddySlimeStatus, "BuddySlimeStatus");
}

bool UserData::IsLoaded(const IUserDataSection& section) const {
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        // Matches by address, not by type. A section that is not in this list gives false, as does
        // every section before Load and after Dispose.
        if (_sections[i].get() == &section) return _loaded[i];
    }
    return false;
}

template <class T> T* UserData::CreateSection() {
    auto section = std::make_unique<T>();
    // Taken before the move empties the unique_ptr. It stays valid when the vector grows, because
    // only the owning pointers move, not the sections. Sections may be added only in the
    // constructor, before _loaded is sized.
    T* added = section.get();
    _sections.push_back(std::move(section));
    return added;
}

ITalent* UserData::CreateTalent(TalentKind kind) {
    // Gives null both when no factory is registered and when the factory returns nothing. No null
    // entry enters the list, so the loops in Load and Save can call each section unchecked.
    if (!_neighbours.MakeTalent) return nullptr;
    std::unique_ptr<ITalent> talent = _neighbours.MakeTalent(kind);
    ITalent* added = talent.get();
    if (talent) _sections.push_back(std::move(talent));
    return added;
}

template <class T> T* UserData::AddDisposable(std::unique_ptr<T> item) {
    T* added = item.get();
    if (item) _disposables.push_back(std::move(item));
    return added;
}

void UserData::AddSubscription(engine::Subscription subscription) {
    _disposables.push_back(std::make_unique<SubscriptionHolder>(std::move(subscription)));
}

void UserData::SetupCollectionProgress() {
    if (_collectionProgress == nullptr) return;
    // Returning before the subscriptions below also means that the empty model never records its
    // cards into a section that failed to load.
    if (!IsLoaded(*_collectionData)) {
        engine::Debug::LogError(kNoCollectionLog.Reveal());
        return;
    }
    const int32_t categories = CollectionCounts::CategoryCount();
    for (int32_t category = 0; category < categories; ++category) {
        for (int32_t cell = 0; cell < kCollectionCellsPerCard; ++cell) {
            _collectionProgress->SetCellCount(category, cell, _collectionData->GetCellCount(category, cell));
            _collectionProgress->RefreshBingoLines();
            _collectionProgress->SetSeenLines(category, _collectionData->GetSeenLines(category));
        }
    }
    // The model is filled before anything subscribes, so restoring the saved cells does not record
    // every card back into the section or recompute the bonuses for each cell.
    game::CollectionData* data = _collectionData;
    AddSubscription(_collectionProgress->CardChanged().Subscribe(
        [data](const CollectionCategoryCard& card) { data->RecordCard(card); }));
    // Changes of the bingo state are recorded only once all lines of the card count as seen; the
    // subscription above records card changes without that condition.
    AddSubscription(_collectionProgress->BingoStateChanged()
                        .Where([](const CollectionCategoryCard& card) { return card.AllLinesSeen(); })
                        .Subscribe([data](const CollectionCategoryCard& card) { data->RecordCard(card); }));
    AddSubscription(_collectionProgress->CardChanged().Subscribe(
        [this](const CollectionCategoryCard&) { ApplyCollectionBonuses(); }));
}

void UserData::ApplyCollectionBonuses() {
    if (_bodySizeTalent != nullptr) _bodySizeTalent->SetBonus(CollectionBonus(CollectionStatusType::Size));
    if (_walkSpeedTalent != nullptr) _walkSpeedTalent->SetBonus(CollectionBonus(CollectionStatusType::Speed));
    if (_cleanCapacityTalent != nullptr)
        _cleanCapacityTalent->SetBonus(CollectionBonus(CollectionStatusType::Capacity));
    // Buddy size has a collection bonus of its own, which does not pass through the body size
    // talent, so a change of that bonus alone would not reach the buddies through the talent's
    // value. Speed and capacity have no such extra input.
    UpdateBuddySize();
}

void UserData::UpdateBuddySize() {
    if (_bodySizeTalent == nullptr || _buddySlimeStatus == nullptr) return;
    _buddySlimeStatus->UpdateSize(*_bodySizeTalent, TownRate(STownStatusKind::BuddySizeUp),
                                  CollectionBonus(CollectionStatusType::BuddySize));
}

void UserData::UpdateBuddySpeed() {
    if (_walkSpeedTalent == nullptr || _buddySlimeStatus == nullptr) return;
    _buddySlimeStatus->UpdateSpeeds(*_walkSpeedTalent, TownRate(STownStatusKind::BuddySpeedUp));
}

void UserData::UpdateBuddyCapacity() {
    if (_cleanCapacityTalent == nullptr || _buddySlimeStatus == nullptr) return;
    _buddySlimeStatus->UpdateCapacity(*_cleanCapacityTalent);
}

void UserData::OnCleaningChanged(bool on) {
    if (_playerAreaState != nullptr) _playerAreaState->OnDirtChanged(on);
}

void UserData::OnPlayModeChanged(PlayMode mode) {
    // Returning to the world only logs the end of the town visit. Modes other than World and STown
    // fall through both checks and do nothing.
    if (mode == PlayMode::World) {
        if (_neighbours.LogTownOut) _neighbours.LogTownOut(*this);
        return;
    }
    if (mode == PlayMode::STown) {
        // The money is worked out before the visit is recorded, and the log call comes last, when
        // the town section already has the visit. Without a registered function the visit counts
        // with 0.
        const int32_t money =
            _neighbours.TownVisitBuildingMoney ? _neighbours.TownVisitBuildingMoney(*this) : 0;
        if (_townData != nullptr) _townData->OnVisit(money);
        if (_neighbours.LogTownIn) _neighbours.LogTownIn(*this);
    }
}

// Without the town's save section no building gives a bonus, and neither does a building the
// saved town lacks (a town saved before the master listed it).
float UserData::TownRate(STownStatusKind kind) const {
    if (_townData == nullptr) return 0.0f;
    // A building with status value 15 gives 0.15, and a missing one gives 0, which adds nothing to
    // the talent's sum.
    return _townData->StatusValueRate(kind).value_or(0.0f);
}

float UserData::CollectionBonus(CollectionStatusType type) const {
    // Without a collection model the bonus is 0. It is added to the rates before scaling: level
    // rate 1.0, town rate 0.15 and bonus 0.1 make 1.25, which the talent then multiplies by its
    // scale and multiplier.
    return _collectionProgress != nullptr ? _collectionProgress->StatusBonus(type) : 0.0f;
}

} // namespace game
