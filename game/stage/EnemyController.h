#pragma once
// The top of an enemy object: wires its movement, view and skin to the user data's enemy model,
// decides when the enemy is weak (its body at most the weak factor of the player's body size),
// takes the hits of the player slime and the buddies, hands out the knock-back power and drops
// money when the player beats a weak enemy during play.
//
// A stage has one enemy: the model is claimed by the first enemy object set up on it and a
// second one is refused (logged, left without behaviour), so the defeat reward is paid once.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/player/SlimeContacts.h"
#include "game/save/EnemyModelState.h"
#include "game/stage/EnemyMovement.h"
#include "game/stage/EnemyView.h"

#include <cstdint>
#include <memory>

namespace game {

class UserData;
class EnemyModel;

class EnemyController final : public engine::Behaviour, public ISlimeEnemy {
public:
    static constexpr int64_t kVibrationMilliseconds = 3;
    static constexpr float kRewardSpawnRange = 0.2f;
    static constexpr float kRewardSpawnDirectionY = 0.5f;
    static constexpr int32_t kToppingId = 1;

    // Object-template data.
    void SetParts(EnemyMovement* movement, EnemyView* view, EnemySkinController* skin) {
        _enemyMovement = movement;
        _enemyView = view;
        _skinController = skin;
    }
    void SetFloorAreaIndex(int index) { _floorAreaIndex = index; }
    int FloorAreaIndex() const { return _floorAreaIndex; }

    // Not awaited by the stage. A missing user data, one without an enemy model, or whose model another enemy
    // object has claimed, is logged and the enemy stays idle.
    engine::Task<> SetupAsync(UserData* userData, WorldEnemyMasterRow worldEnemyData,
                              engine::CancellationToken ct);
    void OnStageStart();
    void OnCleanSweep();
    void OnStageClear();

    float GetBoundPower() const override;
    void OnPlayerHited(engine::Vector3 hitPoint) override;
    void OnBuddyHited();
    void UpdateWeakState(float playerBodySize);

    bool IsSetUp() const { return _setUp; }
    EnemyMovement* Movement() const { return _enemyMovement.Get(); }
    EnemyView* View() const { return _enemyView.Get(); }
    EnemySkinController* Skin() const { return _skinController.Get(); }

private:
    EnemyModel* Model() const;
    float PlayerBodySize() const;
    void OnLevelChanged(int32_t level);
    void OnStateChanged(EnemyState state);
    void OnPositionChanged(engine::Vector3 position);

    engine::Ref<EnemyMovement> _enemyMovement;
    engine::Ref<EnemyView> _enemyView;
    engine::Ref<EnemySkinController> _skinController;
    int _floorAreaIndex = 0;
    UserData* _userData = nullptr;
    std::unique_ptr<WorldEnemyMasterRow> _worldEnemyData;
    bool _claimed = false;
    bool _setUp = false;
};

} // namespace game
