/*
 * Extends the basic slime movement with the rules of a stage. The phase set by the OnStage methods
 * opens and closes input and movement, trigger contacts leave their marks in a few fields
 * (trade-area time, dirty speed rate, bound velocity), and CurrentSpeed turns those fields into a
 * speed. Movement therefore depends on contacts from earlier physics steps, not on a fresh search.
 */
#include "game/player/PlayerMovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/SlimeBody.h"
#include "game/player/SlimeContacts.h"
#include "game/player/Talent.h"
#include "game/save/TownSaveData.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/VibrationManager.h"

namespace game {

namespace {

void ShortVibration() {
    if (VibrationManager* vibration = AppServices::GetVibrationManager())
        vibration->ShortVibration(PlayerMovementController::kVibrationMilliseconds);
}

// The height of a dirty object's collider, in world units.
float ColliderHeight(engine::Collider& collider) {
    // The collider's size is local, so the scale brings it to world units: a sphere of radius 0.5
    // at scale 2 is 2 high. Other shapes count as 0 and get the mildest slowdown.
    const float scaleY = collider.GetTransform().LossyScale().y;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return 2.0f * sphere->Radius() * scaleY;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) return box->Size().y * scaleY;
    return 0.0f;
}

} // namespace

void PlayerMovementController::OnStageStart() {
    SetCharacterControllerEnabled(true);
    _stagePhase = StagePhase::StageStart;
}

void PlayerMovementController::OnStageCleanSweep() {
    _stagePhase = StagePhase::StageCleanSweep;
}

void PlayerMovementController::OnStageClear() {
    _stagePhase = StagePhase::StageClear;
    SetAnimatorBool(AnimatorParams::Celebrate(), true);
    // Faces the camera.
    SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

void PlayerMovementController::UpdateMovement(float dt) {
    if (_stagePhase != StagePhase::StageStart) return;
    // Counted down before the base movement, so a hold that has just run out no longer slows this
    // step.
    _tradeAreaTime -= dt;
    SlimeMovementController::UpdateMovement(dt);
    SetAnimatorFloat(AnimatorParams::MoveSpeed(), _moveInput.Magnitude());
    SetAnimatorFloat(AnimatorParams::Cleaning(), _cleanFrameCount > 0 ? 1.0f : 0.0f);
    // Each step uses up one count, so the cleaning animation ends by itself when no new counts
    // come in.
    _cleanFrameCount = engine::Mathf::Max(_cleanFrameCount - 1, 0);
}

// The full tank is tested first and so wins over a trade area. An override replaces the usual
// product, which means the dirty-object slowdown does not apply on top of it.
bool PlayerMovementController::TryGetSpeedOverride(float& speed) {
    if (_isDirtFull) {
        speed = 0.0f;
        const auto* walk =
            _userData != nullptr ? dynamic_cast<const Talent*>(_userData->WalkSpeedTalent()) : nullptr;
        if (walk != nullptr) {
            float townRate = 0.0f;
            if (const ITownSaveData* town = _userData->GetSTownData())
                townRate = town->StatusValueRate(STownStatusKind::SlimeDirtyFullSpeedUp).value_or(0.0f);
            speed = walk->ComputeEffectiveValueAt(walk->GetLevel() + kFullTankLevels) * (1.0f + townRate);
        }
        return true;
    }
    // The trade area may only slow the slime: one already at or below that speed keeps its own.
    if (_speedRate > kTradeAreaSpeed && _tradeAreaTime > 0.0f) {
        speed = kTradeAreaSpeed;
        return true;
    }
    speed = 0.0f;
    return false;
}

float PlayerMovementController::CurrentSpeed() {
    float speed = 0.0f;
    return TryGetSpeedOverride(speed) ? speed : _speedRate * _dirtySpeedRate;
}

void PlayerMovementController::OnInputAction(const engine::InputAction& action) {
    if (_stagePhase == StagePhase::StageStart) SlimeMovementController::OnInputAction(action);
}

void PlayerMovementController::OnTriggerEnter(engine::Collider& other) {
    SlowDownOnDirtyObject(other);
    OnEnemyContact(other);
}

// Refreshed while the contact lasts, so the slowdown outlives the area by kTradeAreaHold.
void PlayerMovementController::OnTriggerStay(engine::Collider& other) {
    if (FindContact<ISlimeTradeArea>(other) != nullptr) _tradeAreaTime = kTradeAreaHold;
}

void PlayerMovementController::SlowDownOnDirtyObject(engine::Collider& other) {
    const ISlimeDirtyObject* dirty = FindContact<ISlimeDirtyObject>(other);
    if (dirty == nullptr || !dirty->IsExistsDirty()) return;
    const float h = ColliderHeight(other);
    const float r = SphereColliderRadius();
    // Objects up to the slime's radius in height give 0, those of three radii or more give 1. With
    // r = 1, a height of 2 gives 0.5. A radius of 0 takes the full reduction and avoids the
    // division.
    const float t = r > 0.0f ? engine::Mathf::Clamp01((h - r) / (2.0f * r)) : 1.0f;
    _dirtySpeedRate = kDirtySpeedRate - kDirtySpeedReduction * t;
}

void PlayerMovementController::OnEnemyContact(engine::Collider& other) {
    if (_userData == nullptr) return;
    MovementModel& movement = _userData->MovementModel();
    // A slime already being thrown back ignores further enemies, so contacts cannot restart the
    // bound.
    if (movement.IsBound()) return;
    ISlimeEnemy* enemy = FindContact<ISlimeEnemy>(other);
    if (enemy == nullptr) return;
    movement.SetBoundTime(kBoundTime);
    const engine::Vector3 self =
        SelfTransform() != nullptr ? SelfTransform()->Position() : GetTransform().Position();
    const engine::Vector3 from = other.GetGameObject().GetTransform().Position();
    // Height is left out, so the push away from the enemy stays level.
    const engine::Vector3 direction = engine::Vector3(self.x - from.x, 0.0f, self.z - from.z).Normalized();
    _boundVelocity = direction * enemy->GetBoundPower();
    enemy->OnPlayerHited(other.ClosestPointOnBounds(self));
    ShortVibration();
}

} // namespace game
