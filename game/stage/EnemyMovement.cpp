/*
 * Walks the enemy towards dirt and turns it back at clean floor or at the edge of its floor area.
 * While the state is Searching, each frame picks a new target when the timer runs out, moves and
 * turns the body, then heals. The antenna runs its own checks and reports a contact point to
 * OnBound, which changes direction and costs HP. Setup must come before OnStageStart, which starts
 * both per-frame updates. Leaving Searching stops walking, healing and bounces together.
 */
#include "game/stage/EnemyMovement.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ObservableEx.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/common/MathUtil.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/EnemyModel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr auto kNoEnemyModel = Hide("EnemyMovement: the user data's enemy model");

// Gives the world origin when there is no floor manager or no dirt is found, so the enemy then
// heads for the origin instead of stopping.
engine::Vector3 NearestDirt(engine::Vector3 probe) {
    engine::Vector3 nearest = engine::Vector3::Zero();
    if (DirtyFloorManager* floors = DirtyFloorManager::Instance()) {
        float distance = 0.0f;
        if (!floors->FindNearestPosition(probe, distance, nearest)) nearest = engine::Vector3::Zero();
    }
    return nearest;
}
} // namespace

void EnemyAntenna::Setup(int floorAreaIndex, BoundCallback onBound) {
    _floorAreaIndex = floorAreaIndex;
    _onBound = std::move(onBound);
}

void EnemyAntenna::OnStageStart() {
    // A second stage start must not add another per-frame subscription, which would run the area
    // check and the cooldown twice a frame.
    if (_checking) return;
    _checking = true;
    engine::ObservableEx::EveryUpdate(*this).Subscribe(*this, [this](const engine::Unit&) { CheckArea(); });
}

void EnemyAntenna::CheckArea() {
    DirtyFloorManager* floors = DirtyFloorManager::Instance();
    if (floors == nullptr) return;
    // The only place the cooldown runs down. OnTriggerStay therefore relies on this per-frame
    // check being started and on a floor manager being present.
    if (_cooldown > 0.0f) _cooldown -= GameClock::GetDeltaTime();
    const engine::Vector3 position = GetTransform().Position();
    if (!floors->IsInFloorArea(_floorAreaIndex, position)) {
        // Fires every frame the feeler stays outside; the cooldown is for clean floor only.
        if (_onBound) _onBound(position);
    }
}

void EnemyAntenna::OnTriggerStay(engine::Collider& other) {
    if (_cooldown > 0.0f) return;
    auto* floor = other.GetGameObject().GetComponent<DirtyFloor>();
    if (floor == nullptr) return;
    // The collider's radius is local, so it is scaled to world size: 0.5 at a scale of 2 tests a
    // circle of radius 1. Only the x scale is used, which assumes even scaling.
    const float radius = (_sphereCollider ? _sphereCollider->Radius() : 0.0f) * GetTransform().LossyScale().x;
    const engine::Vector3 position = GetTransform().Position();
    engine::Vector3 point;
    // Dirt under the feeler means there is still something ahead, so only clean floor leads to a
    // bounce.
    if (floor->CheckDirty({position.x, position.z}, radius, point)) return;
    if (_onBound) _onBound(point);
    // Trigger contacts repeat for as long as they overlap; without this pause one clean patch
    // would bounce the enemy and cost HP again and again.
    _cooldown = kCooldownSeconds;
}

void EnemyMovement::Awake() {
    // The walking direction before any target: straight back along z.
    _moveDirection = {0.0f, 0.0f, -1.0f};
}

void EnemyMovement::Setup(UserData& userData, const WorldEnemyMasterRow& worldEnemyData, int floorAreaIndex) {
    _userData = &userData;
    _speed = worldEnemyData.EnemySpeed;
    _boundDamage = worldEnemyData.EnemyBoundDamage;
    // Without a settings row the heal interval and amount keep the values they already had.
    if (const EnemySettingsMasterRow* settings = EnemySettings::GetSettings()) {
        _healInterval = settings->HealInterval;
        _healHp = settings->HealHp;
    }
    _floorAreaIndex = floorAreaIndex;
    EnemyModel& model = engine::Deref(EnemyModel::Of(userData), kNoEnemyModel.Reveal());
    model.ObserveState().Subscribe(*this, [this](const EnemyState& state) { OnStateChanged(state); });
}

void EnemyMovement::OnStageStart() {
    if (_characterController) _characterController->SetEnabled(true);
    _state = EnemyMoveState::Searching;
    // Starting again returns the state to Searching but keeps the one existing subscription; a
    // second would double speed and healing.
    if (!_updating) {
        _updating = true;
        engine::ObservableEx::EveryUpdate(*this).Subscribe(
            *this, [this](const engine::Unit&) { UpdateSearching(); });
    }
    if (_antenna) {
        // The callback and area index go in before the antenna starts, so its first check already
        // has both.
        _antenna->Setup(_floorAreaIndex, [this](engine::Vector3 q) { OnBound(q); });
        _antenna->OnStageStart();
    }
}

void EnemyMovement::OnStateChanged(EnemyState state) {
    // Weak and Normal make no difference to movement; only death changes it.
    if (state == EnemyState::Dead) _state = EnemyMoveState::Dead;
}

void EnemyMovement::UpdateSearching() {
    if (_state != EnemyMoveState::Searching) return;
    const float dt = GameClock::GetDeltaTime();
    UpdateWanderTarget(dt);
    Move(dt);
    UpdateHeal(dt);
}

void EnemyMovement::UpdateWanderTarget(float dt) {
    _retargetTimer -= dt;
    if (_retargetTimer > 0.0f) return;
    const engine::Vector3 p = GetTransform().Position();
    const auto degrees = static_cast<float>(engine::Random::Range(0, 360));
    // The dirt is sought near a point in a random direction, not near the enemy itself, so the
    // walk varies instead of always going to the closest patch.
    const engine::Vector3 probe = p + engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) *
                                          engine::Vector3::Forward() * kWanderProbeDistance;
    _moveDirection = MathUtil::DirectionXZ(p, NearestDirt(probe));
    _retargetTimer = kRetargetInterval;
}

void EnemyMovement::Move(float dt) {
    if (!_characterController || !_characterController->Enabled()) return;
    _characterController->Move(_moveDirection * (_speed * dt));
    TurnTowards(_moveDirection, dt);
}

void EnemyMovement::TurnTowards(engine::Vector3 direction, float dt) {
    if (direction.SqrMagnitude() < 1e-10f) return; // no direction to look along
    const engine::Vector3 p = GetTransform().Position();
    // The feelers face the new direction at once while the body below turns gradually, so they
    // test the floor ahead before the body has come round.
    if (_antennaRootTransform) _antennaRootTransform->LookAt(p + direction);
    if (!_rootTransform) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction);
    const engine::Quaternion current = _rootTransform->Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding from pushing acos outside its domain. The dot product is the cosine of half the
    // angle, so 0.7071 gives about 90 degrees.
    const float k = std::min(std::fabs(engine::Quaternion::Dot(current, target)), 1.0f);
    const float angle = 2.0f * std::acos(k) * engine::Mathf::Rad2Deg;
    // Nearly aligned rotations snap to the target, which also keeps a zero angle out of the
    // division below.
    if (k > 0.999999f || angle == 0.0f) {
        _rootTransform->SetRotation(target);
        return;
    }
    // The fraction is this frame's turn over the angle left: 6 degrees of 90 is about 0.067. The
    // cap at 1 stops an overshoot on a long frame.
    _rootTransform->SetRotation(engine::Quaternion::SlerpUnclamped(
        current, target, std::min(1.0f, kTurnDegreesPerSecond * dt / angle)));
}

void EnemyMovement::UpdateHeal(float dt) {
    _healTimer += dt;
    if (_healInterval > _healTimer) return;
    if (_userData != nullptr) {
        if (EnemyModel* model = EnemyModel::Of(*_userData)) model->AddHp(_healHp);
    }
    // Restarts from zero instead of carrying over the excess, so a long frame heals once at most.
    _healTimer = 0.0f;
}

void EnemyMovement::OnBound(engine::Vector3 q) {
    if (_state != EnemyMoveState::Searching) return;
    const engine::Vector3 p = GetTransform().Position();
    // Points from the contact through the enemy, so it turns away from what it touched; the random
    // angle keeps repeated bounces from following one line. With the contact at z 1 and the enemy
    // at the origin, it points along negative z before the jitter.
    engine::Vector3 away = MathUtil::DirectionXZ(q, p);
    away = engine::Quaternion::AngleAxis(engine::Random::Range(-kBoundJitterDegrees, kBoundJitterDegrees),
                                         engine::Vector3::Up()) *
           away;
    const engine::Vector3 probe{p.x + kBoundProbeDistance * away.x, 0.0f, p.z + kBoundProbeDistance * away.z};
    _moveDirection = MathUtil::DirectionXZ(q, NearestDirt(probe));
    if (_userData != nullptr) {
        if (EnemyModel* model = EnemyModel::Of(*_userData)) model->AddHp(-_boundDamage);
    }
    // A bounce also restarts the wait for healing, so an enemy that bounces more often than the
    // heal interval does not heal.
    _healTimer = 0.0f;
}

} // namespace game
