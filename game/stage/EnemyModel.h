#pragma once
// The run-time state of the stage's enemy, one of the user-data sections: its HP, its level and
// the level's share of the top level, its state and its head position, each observable, and a
// level-changed stream. Every enemy piece of a stage and the stage interface's name label share
// this one model; a stage holds at most one enemy (the stage set-up refuses a second one).
//
// The enemy starts at the top level of the level table and only loses levels: when its HP runs
// out above level 1 it drops one and refills with the lower level's HP. Level drops, death and
// position are mirrored into the interrupted-stage record.

#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/save/EnemyModelState.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class UserData;

struct EnemyLevelParams {
    float Hp = 1.0f;
    float BodySizePercent = 100.0f;
    float BoundPower = 1.0f;
};

// The enemy's tuning rows from the application's master manager.
class EnemySettings {
public:
    // Row 0 of the enemy settings table; none without a master manager (or a row 0).
    static const EnemySettingsMasterRow* GetSettings();
    // The enemy level rows; none without a master manager.
    static const std::vector<EnemyLevelMasterRow>* GetLevelRows();

    // Tests stand in their own rows for the master manager's; Reset withdraws them.
    static void SetForTests(std::optional<EnemySettingsMasterRow> settings,
                            std::optional<std::vector<EnemyLevelMasterRow>> levels);
    static void ResetForTests();
};

class EnemyModel final : public IUserDataSection, public IEnemyModelState {
public:
    // The parameters standing for any level outside the table.
    static const EnemyLevelParams& DefaultParams();
    // The enemy model of the user data; null when it has none.
    static EnemyModel* Of(UserData& userData);
    // Registers the factory that puts an enemy model into every user data.
    static void RegisterWithUserData();

    EnemyModel();
    ~EnemyModel() override;

    void Load() override;
    void Save() override {}
    void OnEvent(UserDataEvent) override {}
    void Dispose() override;

    void SetLevel(int32_t level);
    void AddHp(float delta);
    void SetState(EnemyState state);
    bool IsWeak() const { return _stateValue == EnemyState::Weak; }
    bool IsDead() const { return _stateValue == EnemyState::Dead; }
    int32_t GetLevel() const { return _levelValue; }
    int32_t MaxLevel() const { return _maxLevel; }
    float GetHp() const { return _hpValue; }
    float GetLevelRatio() const { return _levelRatioValue; }
    EnemyState GetState() const { return _stateValue; }
    float GetBoundPower() const { return _currentParams.BoundPower; }
    float GetBodySizeRate() const { return _currentParams.BodySizePercent / 100.0f; }
    const EnemyLevelParams& CurrentParams() const { return _currentParams; }
    const std::vector<EnemyLevelParams>& LevelTable() const { return _levelTable; }
    EnemyLevelParams GetLevelParams(int32_t level) const;
    // Record: the body's x and z; published: the head position.
    void SetPosition(engine::Vector3 bodyPosition, engine::Vector3 headPosition);

    // engine::NullReferenceError once disposed.
    const engine::ReadOnlyReactiveProperty<float>& ObserveHp() const;
    const engine::ReadOnlyReactiveProperty<int32_t>& ObserveLevel() const;
    const engine::ReadOnlyReactiveProperty<float>& ObserveLevelRatio() const;
    const engine::ReadOnlyReactiveProperty<EnemyState>& ObserveState() const;
    const engine::ReadOnlyReactiveProperty<engine::Vector3>& ObservePosition() const;
    engine::Subject<int32_t>& LevelChanged();

    // What the stage interface reads.
    const engine::ReadOnlyReactiveProperty<engine::Vector3>& Position() const override {
        return ObservePosition();
    }
    const engine::ReadOnlyReactiveProperty<EnemyState>& State() const override { return ObserveState(); }

    // The stage's enemy object registered with this model (the first one set up); null when none.
    const void* Owner() const { return _owner; }
    // True for the first owner (or the same again); a second enemy object is refused.
    bool Claim(const void* owner);
    void Release(const void* owner);

private:
    void PublishLevel(int32_t level);
    void PublishHp(float hp);

    std::unique_ptr<engine::ReactiveProperty<float>> _hp;
    std::unique_ptr<engine::ReactiveProperty<int32_t>> _level;
    std::unique_ptr<engine::ReactiveProperty<float>> _levelRatio;
    std::unique_ptr<engine::ReactiveProperty<EnemyState>> _state;
    std::unique_ptr<engine::ReactiveProperty<engine::Vector3>> _position;
    std::unique_ptr<engine::Subject<int32_t>> _levelChanged;
    float _hpValue = 10.0f;
    int32_t _levelValue = 0;
    float _levelRatioValue = 1.0f;
    EnemyState _stateValue = EnemyState::Dead;
    int32_t _maxLevel = 0;
    std::vector<EnemyLevelParams> _levelTable;
    EnemyLevelParams _currentParams;
    const void* _owner = nullptr;
};

} // namespace game
