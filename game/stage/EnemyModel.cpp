/*
 * Holds each enemy value twice, as a plain field for direct reads and as an observable for
 * subscribers. The setters write the plain field first and skip observables that Dispose has
 * dropped, so the getters keep working afterwards. Load copies the level rows into a table that
 * SetLevel and AddHp then index by level minus one. Each level change sets level, ratio and
 * parameters before it publishes HP and, last, the level-changed event, so a handler of that event
 * sees the new level complete.
 */
#include "game/stage/EnemyModel.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"

#include <algorithm>

namespace game {

namespace {
constexpr auto kLevelOutOfTable = Hide("EnemyModel: level {0} is outside the level table");
constexpr auto kDisposed = Hide("EnemyModel: disposed");

// An empty optional means no override. A filled one wins over the master tables even if its list
// of level rows is empty.
std::optional<EnemySettingsMasterRow>& TestSettings() {
    static std::optional<EnemySettingsMasterRow> row;
    return row;
}
std::optional<std::vector<EnemyLevelMasterRow>>& TestLevels() {
    static std::optional<std::vector<EnemyLevelMasterRow>> rows;
    return rows;
}

// Null when there is no interruption store; the callers then skip the write and the model works on
// without a record.
InterruptionStageData* Record() {
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    return store != nullptr ? &store->GetStageData() : nullptr;
}

template <class T> const T& Live(const std::unique_ptr<T>& value) {
    return engine::Deref(value.get(), kDisposed.Reveal());
}
} // namespace

const EnemySettingsMasterRow* EnemySettings::GetSettings() {
    if (TestSettings()) return &*TestSettings();
    const MasterManager* masters = MasterManagerAccess::Get();
    if (masters == nullptr || masters->EnemySettings() == nullptr) return nullptr;
    return masters->EnemySettings()->GetRow(0);
}

const std::vector<EnemyLevelMasterRow>* EnemySettings::GetLevelRows() {
    if (TestLevels()) return &*TestLevels();
    const MasterManager* masters = MasterManagerAccess::Get();
    if (masters == nullptr || masters->EnemyLevel() == nullptr) return nullptr;
    return &masters->EnemyLevel()->Rows();
}

void EnemySettings::SetForTests(std::optional<EnemySettingsMasterRow> settings,
                                std::optional<std::vector<EnemyLevelMasterRow>> levels) {
    TestSettings() = std::move(settings);
    TestLevels() = std::move(levels);
}

void EnemySettings::ResetForTests() {
    SetForTests(std::nullopt, std::nullopt);
}

const EnemyLevelParams& EnemyModel::DefaultParams() {
    static const EnemyLevelParams params{};
    return params;
}

// The cast gives null both when the section is missing and when it is of another type, so callers
// need just one test.
EnemyModel* EnemyModel::Of(UserData& userData) {
    return dynamic_cast<EnemyModel*>(userData.EnemyModel());
}

void EnemyModel::RegisterWithUserData() {
    // Starts from the factories already registered and replaces one, so registering the enemy
    // model keeps the other sections' factories.
    UserDataNeighbours neighbours = UserDataNeighbours::Registered();
    neighbours.MakeEnemyModel = [] { return std::make_unique<EnemyModel>(); };
    UserDataNeighbours::Register(std::move(neighbours));
}

// These starting values repeat the plain fields' initialisers in the class; the two sets must be
// changed together, or observers and getters would disagree until the first write. The enemy
// begins Dead at level 0 until Load and the stage set-up change that.
EnemyModel::EnemyModel()
    : _hp(std::make_unique<engine::ReactiveProperty<float>>(10.0f)),
      _level(std::make_unique<engine::ReactiveProperty<int32_t>>(0)),
      _levelRatio(std::make_unique<engine::ReactiveProperty<float>>(1.0f)),
      _state(std::make_unique<engine::ReactiveProperty<EnemyState>>(EnemyState::Dead)),
      _position(std::make_unique<engine::ReactiveProperty<engine::Vector3>>(engine::Vector3::Zero())),
      _levelChanged(std::make_unique<engine::Subject<int32_t>>()) {}

EnemyModel::~EnemyModel() {
    // An exception leaving a destructor would end the program, so a failure in Dispose is logged
    // instead.
    try {
        Dispose();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void EnemyModel::Load() {
    const std::vector<EnemyLevelMasterRow>* rows = EnemySettings::GetLevelRows();
    // Without rows the model keeps level 0, an empty table and the default parameters.
    if (rows == nullptr || rows->empty()) return;
    _maxLevel = static_cast<int32_t>(rows->size());
    _levelTable.clear();
    for (const EnemyLevelMasterRow& row : *rows)
        _levelTable.push_back({row.Hp, row.BodySizePercent, row.BoundPower});
    // Row order defines the level: the first row is level 1. With five rows the enemy starts at
    // level 5, with the parameters at index 4 and a ratio of 1.
    _levelValue = _maxLevel;
    if (_level) _level->SetValue(_levelValue);
    _levelRatioValue = 1.0f;
    if (_levelRatio) _levelRatio->SetValue(_levelRatioValue);
    _currentParams = _levelTable[static_cast<std::size_t>(_levelValue - 1)];
    PublishHp(_currentParams.Hp);
    PublishLevel(_levelValue);
}

// Can run twice, as the destructor calls it again: pointers already reset are passed over.
void EnemyModel::Dispose() {
    auto end = [](auto& p) {
        if (p) p->Dispose();
        p.reset();
    };
    if (_hp) _hp.reset();
    if (_level) _level.reset();
    if (_levelRatio) _levelRatio.reset();
    if (_state) _state.reset();
    if (_position) _position.reset();
    end(_levelChanged);
}

// A level outside the table is logged and pulled to the nearest end. With five rows, 7 becomes 5
// with ratio 1, while 3 is taken as it is with ratio 0.6. HP is refilled to the new level's full
// value. Unlike a drop in AddHp, this does not write the interruption record.
void EnemyModel::SetLevel(int32_t level) {
    const auto length = static_cast<int32_t>(_levelTable.size());
    if (level < 1 || level > length) {
        engine::Debug::LogError(engine::Format(kLevelOutOfTable.Reveal(), level));
        if (length == 0) return; // nothing to stand on before the table is loaded
        level = std::clamp(level, 1, length);
    }
    _levelValue = std::clamp(level, 1, std::max(_maxLevel, 1));
    if (_level) _level->SetValue(_levelValue);
    _currentParams = _levelTable[static_cast<std::size_t>(level - 1)];
    _levelRatioValue = static_cast<float>(_levelValue) / static_cast<float>(_maxLevel);
    if (_levelRatio) _levelRatio->SetValue(_levelRatioValue);
    PublishHp(_currentParams.Hp);
    PublishLevel(_levelValue);
}

// HP is held between 0 and the current level's full HP. At level 3 with 10 HP, a delta of -15
// gives 0, then level 2 with that level's full HP: the 5 left over are lost, so one call costs at
// most one level. Observers are sent the 0 before the refill.
void EnemyModel::AddHp(float delta) {
    const float s = _hpValue + delta;
    PublishHp(s < 0.0f ? 0.0f : (s > _currentParams.Hp ? _currentParams.Hp : s));
    // At level 1 the HP simply stays at 0 and the state is unchanged; death comes only through
    // SetState.
    if (_levelValue < 2 || _hpValue > 0.0f) return;
    _levelValue = std::max(1, std::min(_levelValue - 1, _maxLevel));
    if (_level) _level->SetValue(_levelValue);
    _levelRatioValue = _maxLevel > 0 ? static_cast<float>(_levelValue) / static_cast<float>(_maxLevel) : 1.0f;
    if (_levelRatio) _levelRatio->SetValue(_levelRatioValue);
    _currentParams = GetLevelParams(_levelValue);
    PublishHp(_currentParams.Hp);
    PublishLevel(_levelValue);
    if (InterruptionStageData* record = Record()) record->SetEnemyLevel(_levelValue);
}

void EnemyModel::SetState(EnemyState state) {
    _stateValue = state;
    if (_state) _state->SetValue(state);
    // Observers have already been told of the death when -1 replaces the level in the record.
    if (state == EnemyState::Dead) {
        if (InterruptionStageData* record = Record()) record->SetEnemyLevel(-1);
    }
}

EnemyLevelParams EnemyModel::GetLevelParams(int32_t level) const {
    const int32_t index = level - 1;
    if (index < 0 || index >= static_cast<int32_t>(_levelTable.size())) return DefaultParams();
    return _levelTable[static_cast<std::size_t>(index)];
}

void EnemyModel::SetPosition(engine::Vector3 bodyPosition, engine::Vector3 headPosition) {
    if (InterruptionStageData* record = Record()) record->SetEnemyPosition(bodyPosition);
    if (_position) _position->SetValue(headPosition);
}

const engine::ReadOnlyReactiveProperty<float>& EnemyModel::ObserveHp() const {
    return Live(_hp);
}
const engine::ReadOnlyReactiveProperty<int32_t>& EnemyModel::ObserveLevel() const {
    return Live(_level);
}
const engine::ReadOnlyReactiveProperty<float>& EnemyModel::ObserveLevelRatio() const {
    return Live(_levelRatio);
}
const engine::ReadOnlyReactiveProperty<EnemyState>& EnemyModel::ObserveState() const {
    return Live(_state);
}
const engine::ReadOnlyReactiveProperty<engine::Vector3>& EnemyModel::ObservePosition() const {
    return Live(_position);
}
engine::Subject<int32_t>& EnemyModel::LevelChanged() {
    return engine::Deref(_levelChanged.get(), kDisposed.Reveal());
}

bool EnemyModel::Claim(const void* owner) {
    if (_owner != nullptr && _owner != owner) return false;
    _owner = owner;
    return true;
}

// Does nothing for anyone but the owner, so a refused enemy cannot free the first one's claim.
void EnemyModel::Release(const void* owner) {
    if (_owner == owner) _owner = nullptr;
}

// Sends an event on every call, so setting the same level twice reaches subscribers twice.
void EnemyModel::PublishLevel(int32_t level) {
    if (_levelChanged) _levelChanged->OnNext(level);
}

void EnemyModel::PublishHp(float hp) {
    // Stored before publishing, so a subscriber that calls GetHp gets the new value.
    _hpValue = hp;
    if (_hp) _hp->SetValue(hp);
}

} // namespace game
