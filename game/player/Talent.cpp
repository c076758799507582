/*
 * Holds one player ability as a level into a table of rates and turns it into the value the game
 * uses. Setters for the level, bonus, multipliers and town rate all end in Recalculate, which
 * refreshes the plain value and then the effective value, both observable. The derived classes
 * differ in their master table and base scale, which are read once at construction. A new talent
 * is at level 1 until Load brings in the saved level. After Dispose, the observable values can no
 * longer be used.
 */
#include "game/player/Talent.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/services/AdServices.h"
#include "game/services/AnalyticsEventNames.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"

#include <algorithm>

namespace game {

namespace {

constexpr auto kEmptyTableFormat = Hide("Talent {0}: the level table type {1} has no rows");
constexpr auto kDisposedText = Hide("Talent: used after disposal");
constexpr int32_t kCaptureTableType = 1;
// A remote value of 0, also used when there is no config, selects type 2, and a remote 3 selects
// type 5.
constexpr int32_t kTableTypeOffset = 2;
constexpr float kPercentNudge = 0.00001f;

// A single row makes level 1 the maximum, with a rate of 1 and no cost.
std::vector<TalentLevelEntry> OneRowTable() {
    return {TalentLevelEntry{1.0f, 0}};
}

// Keeps the rows of the selected type in master order, so the nth match is level n. The result has
// at least one row, which GetRateAt relies on: an empty table would give it index -1.
template <class Table> std::vector<TalentLevelEntry> TableOf(const Table* table, TalentKind kind) {
    if (table == nullptr) return OneRowTable();
    const int32_t type = Talent::GetLevelTableType();
    std::vector<TalentLevelEntry> entries;
    for (const PlayerLevelMasterRow& row : table->Rows()) {
        if (row.TableType == type) entries.push_back(TalentLevelEntry{row.Rate, row.Cost});
    }
    if (entries.empty()) {
        // A type without rows would leave a talent that cannot be asked for a rate.
        engine::Debug::LogError(engine::Format(kEmptyTableFormat.Reveal(), Talent::GetKindText(kind), type));
        return OneRowTable();
    }
    return entries;
}

const PlayerSettingsMasterRow* SettingsRow(const MasterManager* masters) {
    if (masters == nullptr || masters->PlayerSettings() == nullptr) return nullptr;
    return masters->PlayerSettings()->GetRow(0);
}

float BodySizeScale() {
    const GameRemoteConfig* config = AppServices::RemoteConfig();
    return config != nullptr ? config->BodySizeBaseValue() : 1.0f;
}

} // namespace

// The table belongs to the derived class and does not exist yet, so nothing can be computed here.
// Both values stay at 1, whatever the scale, until a setter or Load runs Recalculate.
Talent::Talent(TalentKind kind, float scale)
    : _kind(kind), _scale(scale), _effectiveValue(std::make_unique<engine::ReactiveProperty<float>>(1.0f)),
      _value(std::make_unique<engine::ReactiveProperty<float>>(1.0f)),
      _level(std::make_unique<engine::ReactiveProperty<int32_t>>(1)),
      _baseRate(std::make_unique<engine::ReactiveProperty<float>>(1.0f)),
      _townStatusRate(std::make_unique<engine::ReactiveProperty<float>>(0.0f)) {}

Talent::~Talent() = default;

// Dispose empties these pointers, so a later access raises a clear error instead of dereferencing
// null.
template <class T> T& Talent::Live(const std::unique_ptr<T>& value) {
    if (!value) throw engine::NullReferenceError(kDisposedText.Reveal());
    return *value;
}

int32_t Talent::GetLevelTableType() {
    if (AdServices::IsMovieCapturing()) return kCaptureTableType;
    const GameRemoteConfig* config = AppServices::RemoteConfig();
    const int32_t remote = config != nullptr ? config->TalentTableType() : 0;
    // A remote value near the 32-bit limit must not overflow.
    const int64_t type = static_cast<int64_t>(remote) + kTableTypeOffset;
    // INT32_MAX plus 2 is held at INT32_MAX, and such a type simply matches no usual row, which
    // leads to the one-row table.
    return static_cast<int32_t>(std::clamp<int64_t>(type, INT32_MIN, INT32_MAX));
}

std::string Talent::GetKindText(TalentKind kind) {
    return AnalyticsEventNames::TalentKindText(kind);
}

std::vector<TalentLevelEntry> Talent::BuildLevelTable(const PlayerSizeMaster* masterTable, TalentKind kind) {
    return TableOf(masterTable, kind);
}
std::vector<TalentLevelEntry> Talent::BuildLevelTable(const PlayerSpeedMaster* masterTable, TalentKind kind) {
    return TableOf(masterTable, kind);
}
std::vector<TalentLevelEntry> Talent::BuildLevelTable(const PlayerCapacityMaster* masterTable,
                                                      TalentKind kind) {
    return TableOf(masterTable, kind);
}
std::vector<TalentLevelEntry> Talent::BuildLevelTable(const PlayerBuddyMaster* masterTable, TalentKind kind) {
    return TableOf(masterTable, kind);
}

std::string Talent::GetSaveKey() const {
    return TalentLevelStore::LevelKey(_kind);
}

int32_t Talent::GetLevel() const {
    return Live(_level).Value();
}
float Talent::GetValue() const {
    return Live(_effectiveValue).Value();
}
const engine::ReadOnlyReactiveProperty<float>& Talent::Value() const {
    return Live(_value);
}
const engine::ReadOnlyReactiveProperty<int32_t>& Talent::ObserveLevel() const {
    return Live(_level);
}
const engine::ReadOnlyReactiveProperty<float>& Talent::ObserveValue() const {
    return Live(_effectiveValue);
}
float Talent::GetBaseRate() const {
    return Live(_baseRate).Value();
}
float Talent::GetTownStatusRate() const {
    return Live(_townStatusRate).Value();
}

// Levels count from 1 and rows from 0. In a table of three rows, level 1 reads row 0 and level 5
// is held to row 2. Only the upper end is limited, so level must be at least 1.
float Talent::GetRateAt(int32_t level) const {
    const auto& table = GetLevelTable();
    const int32_t row = std::min(level, static_cast<int32_t>(table.size())) - 1;
    return engine::At(table, row).Rate;
}

float Talent::GetNextLevelRate() const {
    const int32_t level = GetLevel();
    if (level == GetMaxLevel()) return 0.0f;
    // The level itself is the zero-based index of the next row: at level 2, index 2 is the row of
    // level 3. The check for the maximum keeps this inside the table.
    return engine::At(GetLevelTable(), level).Rate;
}

float Talent::GetLevelUpCost() const {
    const int32_t level = GetLevel();
    if (level == GetMaxLevel()) return 0.0f;
    // The cost of leaving a level is stored in that level's own row, so level 2 reads index 1.
    return static_cast<float>(engine::At(GetLevelTable(), level - 1).Cost);
}

// The nudge keeps float rounding from losing a percent. A sum of 1.149999 becomes 1.150009 and
// gives 115, where the floor alone would give 114.
int32_t Talent::PercentOf(float rate, float bonus, float townStatusRate) {
    const float sum = ((rate + bonus) + townStatusRate) + kPercentNudge;
    return engine::Mathf::FloorToInt(sum * 100.0f);
}

int32_t Talent::GetValuePercent() const {
    return PercentOf(GetBaseRate(), _bonus, GetTownStatusRate());
}

// At the maximum level the next rate is 0, so the result holds only the bonus and town rate: a
// bonus of 0.1 alone gives 10.
int32_t Talent::GetNextValuePercent() const {
    return PercentOf(GetNextLevelRate(), _bonus, GetTownStatusRate());
}

// With rate 1.5, bonus 0.2, town rate 0.3, scale 4 and multiplier 2 this is 2 * (4 * 2.0) = 16.
// The final multiplier is left out.
float Talent::ComputeValueAt(int32_t level) const {
    return _multiplier * (_scale * (GetTownStatusRate() + (_bonus + GetRateAt(level))));
}

float Talent::ComputeEffectiveValueAt(int32_t level) const {
    return ComputeValueAt(level) * _finalMultiplier;
}

// The extra takes the place of the stored bonus and town rate, which are not added here.
float Talent::ComputeValueWithBonus(int32_t level, float extra) const {
    return _multiplier * (_scale * (GetRateAt(level) + extra));
}

float Talent::ComputeValueWithBonuses(int32_t level, float extraA, float extraB) const {
    return _multiplier * (_scale * (GetRateAt(level) + extraA + extraB));
}

// The level is stored first because the base rate and both values are computed from it. Levels
// above the table are cut to its last row; the lower limit is the caller's duty, as in Load.
void Talent::SetLevel(int32_t level) {
    Live(_level).SetValue(std::min(level, GetMaxLevel()));
    Live(_baseRate).SetValue(GetRateAt(GetLevel()));
    Recalculate();
}

void Talent::LevelUp() {
    const int32_t level = GetLevel();
    // The guard avoids integer overflow. At the table's maximum, SetLevel cuts the raised level
    // back, so the call changes nothing.
    SetLevel(level < INT32_MAX ? level + 1 : level);
}

void Talent::SetMultiplier(float multiplier) {
    _multiplier = multiplier;
    Recalculate();
}

void Talent::SetBonus(float bonus) {
    _bonus = bonus;
    Recalculate();
}

// Changes only the effective value; observers of Value() see the same number as before.
void Talent::SetFinalMultiplier(float multiplier) {
    _finalMultiplier = multiplier;
    Recalculate();
}

void Talent::SetTownStatusRate(float rate) {
    Live(_townStatusRate).SetValue(rate);
    Recalculate();
}

// The plain value must be written first, since the effective one is read back from it. A value of
// 16 with a final multiplier of 1.5 gives 24.
void Talent::Recalculate() {
    Live(_value).SetValue(ComputeValueAt(GetLevel()));
    Live(_effectiveValue).SetValue(_finalMultiplier * Live(_value).Value());
}

// A stored number below 1 becomes level 1, and one beyond the table, such as 12 with 10 rows,
// becomes 10. The stored number itself is not rewritten.
void Talent::Load() {
    SetLevel(std::max(1, framework::SaveStore::GetInt(GetSaveKey())));
}

void Talent::Save() {
    framework::SaveStore::SetInt(GetSaveKey(), GetLevel());
}

// WorldStart resets only the stored level; the live one stays until Load is called. LevelUp does
// not save, so a gained level reaches the store at StageClear or through Save.
void Talent::OnEvent(UserDataEvent kind) {
    switch (kind) {
    case UserDataEvent::WorldStart:
        framework::SaveStore::SetInt(GetSaveKey(), 1);
        break;
    case UserDataEvent::StageClear:
        framework::SaveStore::SetInt(GetSaveKey(), GetLevel());
        break;
    case UserDataEvent::WorldClear:
        break;
    }
}

// Calling this twice does no harm, because resetting an empty pointer does nothing.
void Talent::Dispose() {
    // In the order the values were declared to go.
    _level.reset();
    _baseRate.reset();
    _townStatusRate.reset();
    _effectiveValue.reset();
    _value.reset();
}

BodySizeTalent::BodySizeTalent(const MasterManager* masters)
    : Talent(TalentKind::BodySize, BodySizeScale()),
      _levelTable(
          BuildLevelTable(masters != nullptr ? masters->PlayerSize() : nullptr, TalentKind::BodySize)) {}

// Acts on the store only, so a talent already in memory keeps its level.
void BodySizeTalent::ResetStoredLevel() {
    TalentLevelStore::ResetStoredLevel(TalentKind::BodySize);
}

WalkSpeedTalent::WalkSpeedTalent(const MasterManager* masters)
    : Talent(TalentKind::WalkSpeed, SettingsRow(masters) != nullptr ? SettingsRow(masters)->BaseSpeed : 1.0f),
      _levelTable(
          BuildLevelTable(masters != nullptr ? masters->PlayerSpeed() : nullptr, TalentKind::WalkSpeed)) {}

void WalkSpeedTalent::ResetStoredLevel() {
    TalentLevelStore::ResetStoredLevel(TalentKind::WalkSpeed);
}

CleanCapacityTalent::CleanCapacityTalent(const MasterManager* masters)
    : Talent(TalentKind::CleanCapacity,
             SettingsRow(masters) != nullptr ? SettingsRow(masters)->BaseCapacity : 1.0f),
      _levelTable(BuildLevelTable(masters != nullptr ? masters->PlayerCapacity() : nullptr,
                                  TalentKind::CleanCapacity)) {}

void CleanCapacityTalent::ResetStoredLevel() {
    TalentLevelStore::ResetStoredLevel(TalentKind::CleanCapacity);
}

BuddyTalent::BuddyTalent(const MasterManager* masters)
    : Talent(TalentKind::Buddy, 1.0f),
      _levelTable(BuildLevelTable(masters != nullptr ? masters->PlayerBuddy() : nullptr, TalentKind::Buddy)) {
}

void BuddyTalent::ResetStoredLevel() {
    TalentLevelStore::ResetStoredLevel(TalentKind::Buddy);
}

// With no masters loaded, the talent still works on a one-row table. The caller has to call Load
// to get the saved level.
std::unique_ptr<Talent> MakeTalent(TalentKind kind) {
    const MasterManager* masters = MasterManagerAccess::Get();
    switch (kind) {
    case TalentKind::BodySize:
        return std::make_unique<BodySizeTalent>(masters);
    case TalentKind::WalkSpeed:
        return std::make_unique<WalkSpeedTalent>(masters);
    case TalentKind::CleanCapacity:
        return std::make_unique<CleanCapacityTalent>(masters);
    case TalentKind::Buddy:
        return std::make_unique<BuddyTalent>(masters);
    }
    // Reached only by a number cast to TalentKind that matches none of the cases.
    throw engine::ArgumentOutOfRangeError("TalentKind");
}

} // namespace game
