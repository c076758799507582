#pragma once
// The enemy's walk over the dirty floor of its area, and its feeler. The enemy wanders from dirt
// to dirt (a new target every 2 s), turns back when the feeler touches clean floor (at most every
// 0.15 s) or leaves the area (every frame it stays outside), losing its bound damage each time,
// and heals while it roams undisturbed. It never chases the player and never makes dirt. Only the
// searching state walks, heals and turns back; every step lies in the ground plane.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/save/EnemyModelState.h"

#include <cstdint>
#include <functional>

namespace game {

class UserData;

enum class EnemyMoveState : int32_t { Initializing = 0, Searching = 1, Dead = 2, Stop = 3 };

class EnemyAntenna final : public engine::Behaviour {
public:
    static constexpr float kCooldownSeconds = 0.15f;
    using BoundCallback = std::function<void(engine::Vector3)>;

    // Object-template data.
    void SetSphereCollider(engine::SphereCollider* sphere) { _sphereCollider = sphere; }

    void Setup(int floorAreaIndex, BoundCallback onBound);
    // Starts the per-frame area check.
    void OnStageStart();

    void OnTriggerStay(engine::Collider& other) override;
    // One frame of the area check (what the per-frame subscription runs).
    void CheckArea();

    float Cooldown() const { return _cooldown; }
    int FloorAreaIndex() const { return _floorAreaIndex; }

private:
    engine::Ref<engine::SphereCollider> _sphereCollider;
    int _floorAreaIndex = 0;
    BoundCallback _onBound;
    float _cooldown = 0.0f;
    bool _checking = false;
};

class EnemyMovement final : public engine::Behaviour {
public:
    static constexpr float kRetargetInterval = 2.0f;
    static constexpr float kWanderProbeDistance = 0.5f;
    static constexpr float kBoundProbeDistance = 0.3f;
    static constexpr float kBoundJitterDegrees = 5.0f;
    static constexpr float kTurnDegreesPerSecond = 360.0f;

    // Object-template data.
    void SetCharacterController(engine::CharacterController* controller) {
        _characterController = controller;
    }
    void SetRootTransform(engine::Transform* root) { _rootTransform = root; }
    void SetAntennaRootTransform(engine::Transform* root) { _antennaRootTransform = root; }
    void SetAntenna(EnemyAntenna* antenna) { _antenna = antenna; }

    // engine::NullReferenceError when the user data has no enemy model.
    void Setup(UserData& userData, const WorldEnemyMasterRow& worldEnemyData, int floorAreaIndex);
    void OnStageStart();
    void OnCleanSweep() { _state = EnemyMoveState::Stop; }
    void OnStageClear() { _state = EnemyMoveState::Stop; }
    void SetState(EnemyMoveState state) { _state = state; }
    void OnStateChanged(EnemyState state);
    // The feeler's turn-back at q (clean floor, or the feeler's own position outside the area).
    void OnBound(engine::Vector3 q);

    EnemyMoveState State() const { return _state; }
    engine::Vector3 MoveDirection() const { return _moveDirection; }
    float RetargetTimer() const { return _retargetTimer; }
    float HealTimer() const { return _healTimer; }
    float Speed() const { return _speed; }
    float BoundDamage() const { return _boundDamage; }

protected:
    void Awake() override;

private:
    void UpdateSearching();
    void UpdateWanderTarget(float dt);
    void Move(float dt);
    void TurnTowards(engine::Vector3 direction, float dt);
    void UpdateHeal(float dt);

    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::Transform> _antennaRootTransform;
    engine::Ref<EnemyAntenna> _antenna;
    UserData* _userData = nullptr;
    float _speed = 2.0f;
    float _boundDamage = 1.0f;
    float _healInterval = 1.0f;
    float _healHp = 1.0f;
    engine::Vector3 _moveDirection{0.0f, 0.0f, -1.0f};
    float _retargetTimer = 0.0f;
    float _healTimer = 0.0f;
    EnemyMoveState _state = EnemyMoveState::Initializing;
    int _floorAreaIndex = 0;
    bool _updating = false;
};

} // namespace game
