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

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace game {

class UserData;

enum class EnemyMoveState : int32_t { Initializing = 0, Searching = 1, Dead = 2, Stop = 3 };

// Why the feeler asks the enemy to turn back.
enum class EnemyBoundCause : int32_t { CleanFloor = 0, AreaEdge = 1 };

class EnemyAntenna final : public engine::Behaviour {
public:
    static constexpr float kCooldownSeconds = 0.15f;
    using BoundCallback = std::function<void(engine::Vector3, EnemyBoundCause)>;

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
    void OnCleanSweep() { SetState(EnemyMoveState::Stop); }
    void OnStageClear() { SetState(EnemyMoveState::Stop); }
    void SetState(EnemyMoveState state);
    void OnStateChanged(EnemyState state);
    // The feeler's turn-back at q (clean floor, or the feeler's own position outside the area);
    // false when the enemy is not searching and so does not turn.
    bool OnBound(engine::Vector3 q);

    // Turn-backs taken since the stage started, by the feeler's cause.
    int32_t TurnBacks(EnemyBoundCause cause) const { return _turnBacks[static_cast<std::size_t>(cause)]; }

    EnemyMoveState State() const { return _state; }
    engine::Vector3 MoveDirection() const { return _moveDirection; }
    float RetargetTimer() const { return _retargetTimer; }
    float HealTimer() const { return _healTimer; }
    float Speed() const { return _speed; }
    float BoundDamage() const { return _boundDamage; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateSearching();
    // Logs the turn-backs once, when the walk that OnStageStart began is over.
    void ReportWalk(const std::string& how);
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
    std::array<int32_t, 2> _turnBacks{};
    float _walkSeconds = 0.0f;
    bool _walked = false;
    bool _reported = false;
};

} // namespace game
