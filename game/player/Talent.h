#pragma once
// The four stats the player buys up during a stage (body size, walk speed, clean capacity,
// buddies). Each has a level from 1 to the length of its level table, read from a master
// table when the talent is made, and a value:
//   effective value = final multiplier × multiplier × scale × (rate of the level + bonus +
//   town status rate)
// The stage sets the multiplier, the collection the bonus, the town the status rate and the
// boost the final multiplier. The level is the only thing a talent stores, under its own key.
//
// The level tables are fixed when the talent is made, so the master manager and the remote
// configuration must be published first; a talent made without them has the one-row table
// (rate 1, cost 0) for the rest of the run.

#include "engine/rx/ReactiveProperty.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/save/TalentSection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class MasterManager;

// One row of a level table: the rate at this level and the price of the next level.
struct TalentLevelEntry {
    float Rate = 1;
    int32_t Cost = 0;
};

class Talent : public ITalent {
public:
    ~Talent() override;
    Talent(const Talent&) = delete;
    Talent& operator=(const Talent&) = delete;

    // The table type whose rows make the level tables: 1 while capturing footage, else the
    // remote table type + 2 (0 + 2 without a remote configuration).
    static int32_t GetLevelTableType();
    // The kind's name for analytics events.
    static std::string GetKindText(TalentKind kind);
    // The level table of kind's rows in masterTable of the current table type, in table order.
    // Without a table: the one-row table. With a table but no rows of the type: the one-row
    // table and an error naming the type.
    static std::vector<TalentLevelEntry> BuildLevelTable(const PlayerSizeMaster* masterTable,
                                                         TalentKind kind);
    static std::vector<TalentLevelEntry> BuildLevelTable(const PlayerSpeedMaster* masterTable,
                                                         TalentKind kind);
    static std::vector<TalentLevelEntry> BuildLevelTable(const PlayerCapacityMaster* masterTable,
                                                         TalentKind kind);
    static std::vector<TalentLevelEntry> BuildLevelTable(const PlayerBuddyMaster* masterTable,
                                                         TalentKind kind);

    virtual const std::vector<TalentLevelEntry>& GetLevelTable() const = 0;
    // The key the level is stored under.
    virtual std::string GetSaveKey() const;

    // ITalent
    TalentKind Kind() const override { return _kind; }
    // These and the other readers of the observable values throw engine::NullReferenceError
    // once the talent is disposed.
    int32_t GetLevel() const override;
    float GetValue() const override;
    const engine::ReadOnlyReactiveProperty<float>& Value() const override;
    void SetTownStatusRate(float rate) override;
    void SetBonus(float bonus) override;
    float ComputeValueWithBonus(int32_t level, float extra) const override;
    float ComputeValueWithBonuses(int32_t level, float extraA, float extraB) const override;
    float ComputeValueAt(int32_t level) const override;

    TalentKind GetKind() const { return _kind; }
    float Scale() const { return _scale; }
    const engine::ReadOnlyReactiveProperty<int32_t>& ObserveLevel() const;
    // The effective value.
    const engine::ReadOnlyReactiveProperty<float>& ObserveValue() const;
    int32_t GetMaxLevel() const { return static_cast<int32_t>(GetLevelTable().size()); }
    float GetBaseRate() const;
    float GetTownStatusRate() const;
    float GetMultiplier() const { return _multiplier; }
    float GetBonus() const { return _bonus; }
    float GetFinalMultiplier() const { return _finalMultiplier; }

    // The rate of row min(level, rows) − 1; engine::IndexOutOfRangeError below level 1.
    float GetRateAt(int32_t level) const;
    // 0 at the last level; else the rate of the next level's row.
    float GetNextLevelRate() const;
    // 0 at the last level; else the cost of the current level's row.
    float GetLevelUpCost() const;
    // ⌊(rate + bonus + town status rate + 0.00001) × 100⌋: what the power-up panel shows.
    int32_t GetValuePercent() const;
    int32_t GetNextValuePercent() const;
    float ComputeEffectiveValueAt(int32_t level) const;

    // Clamps to the table's length (callers pass 1 or more) and recalculates.
    void SetLevel(int32_t level);
    void LevelUp();
    void SetMultiplier(float multiplier);
    void SetFinalMultiplier(float multiplier);
    void Recalculate();

    // IUserDataSection
    void Load() override;
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

protected:
    Talent(TalentKind kind, float scale);

private:
    static int32_t PercentOf(float rate, float bonus, float townStatusRate);
    template <class T> static T& Live(const std::unique_ptr<T>& value);

    TalentKind _kind;
    float _scale = 1;
    float _multiplier = 1;
    float _bonus = 0;
    float _finalMultiplier = 1;
    std::unique_ptr<engine::ReactiveProperty<float>> _effectiveValue;
    std::unique_ptr<engine::ReactiveProperty<float>> _value;
    std::unique_ptr<engine::ReactiveProperty<int32_t>> _level;
    std::unique_ptr<engine::ReactiveProperty<float>> _baseRate;
    std::unique_ptr<engine::ReactiveProperty<float>> _townStatusRate;
};

// Scale: the remote body-size base value (1 without a remote configuration).
class BodySizeTalent final : public Talent {
public:
    explicit BodySizeTalent(const MasterManager* masters);
    const std::vector<TalentLevelEntry>& GetLevelTable() const override { return _levelTable; }
    // Stores level 1 under the key the talent loads from.
    static void ResetStoredLevel();

private:
    std::vector<TalentLevelEntry> _levelTable;
};

// Scale: BaseSpeed of the first player-settings row (1 when there is none).
class WalkSpeedTalent final : public Talent {
public:
    explicit WalkSpeedTalent(const MasterManager* masters);
    const std::vector<TalentLevelEntry>& GetLevelTable() const override { return _levelTable; }
    static void ResetStoredLevel();

private:
    std::vector<TalentLevelEntry> _levelTable;
};

// Scale: BaseCapacity of the first player-settings row (1 when there is none).
class CleanCapacityTalent final : public Talent {
public:
    explicit CleanCapacityTalent(const MasterManager* masters);
    const std::vector<TalentLevelEntry>& GetLevelTable() const override { return _levelTable; }
    static void ResetStoredLevel();

private:
    std::vector<TalentLevelEntry> _levelTable;
};

// Scale 1: the buddy count is the base rate alone.
class BuddyTalent final : public Talent {
public:
    explicit BuddyTalent(const MasterManager* masters);
    const std::vector<TalentLevelEntry>& GetLevelTable() const override { return _levelTable; }
    static void ResetStoredLevel();

private:
    std::vector<TalentLevelEntry> _levelTable;
};

// The talent of kind built on the published master manager (the user data's factory).
std::unique_ptr<Talent> MakeTalent(TalentKind kind);

} // namespace game
