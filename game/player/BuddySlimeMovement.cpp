/*
 * Moves one buddy through its states: Update runs the step of the current state, FixedUpdate adds
 * the fall, and trigger contacts land the buddy or knock it back. A chosen target becomes a
 * waypoint, either the target itself or a point near the first relay point of a route. The
 * waypoint gives _moveDirection, which MoveStep bends around obstacles and hands to the character
 * controller. SetState keeps the previous state and tells the callback. The parts, the stage and
 * Setup belong before Appear, whose jump ends the start-up once the ground is touched.
 */
#include "game/player/BuddySlimeMovement.h"

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/common/MathUtil.h"
#include "game/common/RouteRelayPoint.h"
#include "game/player/BuddyStage.h"
#include "game/player/CleanerObject.h"
#include "game/player/SlimeBody.h"
#include "game/player/SlimeContacts.h"
#include "game/save/UserData.h"
#include "game/services/GameSound.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr auto kWallLayer = Hide("Wall");
constexpr auto kObstacleLayer = Hide("Obstacle");
// The celebration starts up to this many hundredths of a second late.
constexpr int32_t kCelebrateDelaySteps = 100;
constexpr float kCelebrateDelayStep = 0.01f;
// The appear jump's pass wait (one frame in practice).
constexpr float kJumpPassSeconds = 0.001f;
constexpr float kFullCircleDegrees = 360.0f;
constexpr float kSideTurnDegrees = 90.0f;
// Random offsets are whole multiples of 1/10000 of a unit.
constexpr float kRandomRadiusSteps = 10000.0f;
constexpr float kRayHeightIgnored = 0.0f;
} // namespace

std::array<std::string, 2> BuddySlimeMovement::ObstacleLayerNames() {
    return {kWallLayer.Reveal(), kObstacleLayer.Reveal()};
}

void BuddySlimeMovement::SetParts(const Parts& parts) {
    _rootTransform = parts.RootTransform;
    _characterController = parts.CharacterController;
    _animator = parts.Animator;
    _cleanerObject = parts.Cleaner;
    _rotationSpeed = parts.RotationSpeed;
    References refs;
    refs.SelfTransform = &GetTransform();
    refs.Animator = parts.Animator;
    refs.CharacterController = parts.CharacterController;
    SetReferences(refs);
}

void BuddySlimeMovement::Awake() {
    SlimeMovementController::Awake();
    _searchSpeed = 1.0f;
    _currentSpeed = _searchSpeed;
    const std::array<std::string, 2> names = ObstacleLayerNames();
    _obstacleMask = engine::LayerMask::GetMask(names[0], names[1]);
    const std::string ground = GroundLayerName();
    // The ground is kept in two forms: the index is compared with a collider's layer on landing,
    // the mask filters the fall ray.
    _groundLayer = engine::LayerMask::NameToLayer(ground);
    _groundMask = engine::LayerMask::GetMask(ground);
}

// The position is set before LookAt, which needs a world point ahead of the new place. Null
// userData still places the buddy and stores the callback, but leaves the speeds as they are.
void BuddySlimeMovement::Setup(UserData* userData, engine::Vector3 position, engine::Vector3 direction,
                               StateCallback callback) {
    _userData = userData;
    engine::Transform& self = GetTransform();
    self.SetPosition(position);
    if (!direction.IsNearlyZero()) self.LookAt(position + direction);
    _onStateChanged = std::move(callback);
    if (userData == nullptr) return;
    BuddySlimeStatus& status = userData->BuddySlimeStatus();
    // Each handler stores its own speed and lets ApplySpeed choose, so a change to the speed not
    // in use leaves the current walk alone. A status value of 0.1 gives 3 units per second of game
    // time.
    status.MoveSpeed().Subscribe(*this, [this](const float& v) {
        _searchSpeed = v * kStatusSpeedFactor;
        ApplySpeed();
    });
    status.TargetSpeed().Subscribe(*this, [this](const float& v) {
        _towardsSpeed = v * kStatusSpeedFactor;
        ApplySpeed();
    });
}

// Runs only when a status value arrives; SetTowardsTarget and ReSearch set _currentSpeed
// themselves on a change of state.
void BuddySlimeMovement::ApplySpeed() {
    _currentSpeed = _state == BuddySlimeState::TowardsTarget ? _towardsSpeed : _searchSpeed;
}

// Both fields are written before the callback runs, so the callback already sees the new state.
// Setting the same state twice makes the previous state equal to it.
void BuddySlimeMovement::SetState(BuddySlimeState state) {
    _previousState = _state;
    _state = state;
    if (_onStateChanged) _onStateChanged(state);
}

engine::Vector3 BuddySlimeMovement::Position() const {
    return GetTransform().Position();
}

void BuddySlimeMovement::MoveBy(engine::Vector3 motion) {
    if (engine::CharacterController* controller = _characterController.Get()) controller->Move(motion);
}

void BuddySlimeMovement::Update() {
    // Must be taken before any step moves the buddy: HasReachedWaypoint compares it with the
    // position after the move to notice a stall.
    _frameStartPosition = Position();
    switch (_state) {
    case BuddySlimeState::ForceMove:
        ForceMoveStep();
        break;
    case BuddySlimeState::TowardsTarget:
        MoveStep();
        // Arrival counts only without a route, so it is tested before AdvanceRoute: a route
        // dropped in this frame can lead to a stop in the next frame at the earliest.
        ArriveStep();
        AdvanceRoute();
        // Without a route the buddy aims afresh every frame, which corrects the drift from sliding
        // along an obstacle.
        if (!_route) {
            _waypoint = _targetPosition;
            _moveDirection = MathUtil::DirectionXZ(Position(), _waypoint);
        }
        break;
    case BuddySlimeState::Searching:
        SearchStep();
        MoveStep();
        AdvanceRoute();
        break;
    default:
        break;
    }
}

void BuddySlimeMovement::SearchStep() {
    if (_route) return;
    _searchTimer -= GameClock::GetDeltaTime();
    if (_searchTimer > 0.0f) return;
    // The timer restarts before the search, so a search that finds nothing is repeated after 0.25
    // seconds; until then the buddy walks on in its old direction.
    _searchTimer = kSearchInterval;
    const engine::Vector3 p = Position();
    const engine::Vector3 probe = RandomPointAround(p, kSearchProbeRadius);
    if (_stage == nullptr) return;
    if (!_stage->FindBuddyDirt(probe, _targetAreaIndex, _targetFloorIndex, _targetPosition)) return;
    _route = BuildRoute(p, _targetPosition);
    if (_route && !_route->empty())
        _waypoint = RandomPointAround(_route->front()->Position(), kWaypointJitterRadius);
    else
        _waypoint = _targetPosition;
    _moveDirection = MathUtil::DirectionXZ(p, _waypoint);
}

engine::Vector3 BuddySlimeMovement::RandomPointAround(engine::Vector3 centre, float radius) {
    const auto steps = static_cast<int32_t>(std::floor(radius * kRandomRadiusSteps));
    const int32_t n = steps > 0 ? engine::Random::Range(0, steps) : 0;
    const auto degrees =
        static_cast<float>(engine::Random::Range(0, static_cast<int32_t>(kFullCircleDegrees)));
    const engine::Vector3 heading =
        engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) * engine::Vector3::Forward();
    return centre + heading * (static_cast<float>(n) / kRandomRadiusSteps);
}

bool BuddySlimeMovement::IsStraightPathClear(engine::Vector3 from, engine::Vector3 to) const {
    if (engine::Mathf::Abs(to.y - from.y) > kStraightHeightBand) return false;
    const engine::Vector3 offset(to.x - from.x, kRayHeightIgnored, to.z - from.z);
    const float length = offset.Magnitude();
    const engine::Vector3 direction = length > kZeroLength ? offset / length : engine::Vector3::Zero();
    // The ray runs at a fixed world height, whatever the height of from. It also stops 0.1 short
    // of the goal, so over a distance of 3 it tests 2.9 and an obstacle touching the goal does not
    // block.
    const engine::Vector3 origin(from.x, kStraightRayHeight, from.z);
    return !engine::Physics::Raycast(origin, direction, length - kStraightRayShortening, _obstacleMask);
}

// No value tells the caller to walk straight to the goal. A found route of fewer than two points
// is returned as it is, even empty, so callers test for empty before using front().
std::optional<BuddySlimeMovement::Route> BuddySlimeMovement::BuildRoute(engine::Vector3 from,
                                                                        engine::Vector3 to) const {
    if (IsStraightPathClear(from, to)) return std::nullopt;
    if (_stage == nullptr) return std::nullopt;
    RouteRelayPoint* start = _stage->FindNearestRelayPoint(from);
    RouteRelayPoint* goal = _stage->FindNearestRelayPoint(to);
    if (start == nullptr || goal == nullptr) return std::nullopt;
    std::optional<Route> found = RouteFinder::FindRoute(start, goal);
    if (!found) return std::nullopt;
    Route route = std::move(*found);
    if (route.size() < 2) return route;
    std::size_t i = 0;
    // Skips points while the next one is walkable straight from the start. With A, B, C and only B
    // in clear reach, i stops at 1 and B, C remain; if C is clear too, the inner return leaves
    // just C. That return also keeps i + 1 within the route.
    while (IsStraightPathClear(from, route[i + 1]->Position())) {
        if (i + 2 >= route.size()) {
            route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i + 1));
            return route;
        }
        ++i;
    }
    route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i));
    return route;
}

void BuddySlimeMovement::AdvanceRoute() {
    if (!_route || !HasReachedWaypoint()) return;
    const engine::Vector3 p = Position();
    // At each waypoint the direct walk is tried first, so the remaining relay points are dropped
    // as soon as the target is in clear reach.
    if (IsStraightPathClear(p, _targetPosition)) {
        _route.reset();
        _waypoint = _targetPosition;
    } else {
        if (!_route->empty()) _route->erase(_route->begin());
        // When the last point is used up, waypoint and direction stay unchanged here: Update
        // re-aims a buddy heading for a trade area, and a searching one can search again now that
        // the route is gone.
        if (_route->empty()) {
            _route.reset();
            return;
        }
        _waypoint = RandomPointAround(_route->front()->Position(), kWaypointJitterRadius);
    }
    _moveDirection = MathUtil::DirectionXZ(p, _waypoint);
}

// Within 0.4 the waypoint is reached. Within 1.0 it also counts when the frame brought the buddy
// no closer: from 0.6 to 0.7 is reached, from 0.8 to 0.7 is not. This keeps a buddy held off by an
// obstacle from pushing at the point for ever.
bool BuddySlimeMovement::HasReachedWaypoint() const {
    const float d = engine::Vector3::Distance(Position(), _waypoint);
    if (d <= kReachedDistance) return true;
    return engine::Vector3::Distance(_frameStartPosition, _waypoint) <= d && d < kStalledDistance;
}

void BuddySlimeMovement::ArriveStep() {
    if (_route || !HasReachedWaypoint()) return;
    SetState(BuddySlimeState::Stopped);
    // With the timer at zero, the first search after ReSearch is not held back by the interval.
    _searchTimer = 0.0f;
}

void BuddySlimeMovement::MoveStep() {
    const engine::Vector3 p = Position();
    const float dt = GameClock::GetDeltaTime();
    engine::Vector3 v = _moveDirection;
    const engine::Transform* root = _rootTransform.Get();
    // The look-ahead grows with the body: half the root's x scale, so a scale of 2 probes 1 unit,
    // and no root gives 0.5.
    _probeLength = (root != nullptr ? root->LocalScale().x : 1.0f) * 0.5f;
    const engine::Vector3 o = p + engine::Vector3::Up() * kProbeOriginHeight;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(o, v, hit, _probeLength, _obstacleMask)) {
        // Turning the wall's normal by 90 degrees gives the two ways along the wall. Right is
        // preferred; left is taken untested when something lies within 3 units to the right. Only
        // the local v changes, so the buddy returns to _moveDirection once the way ahead is free.
        const engine::Vector3 right =
            engine::Quaternion::AngleAxis(kSideTurnDegrees, engine::Vector3::Up()) * hit.Normal;
        const engine::Vector3 left =
            engine::Quaternion::AngleAxis(-kSideTurnDegrees, engine::Vector3::Up()) * hit.Normal;
        v = engine::Physics::Raycast(o, right, kSideProbeLength, _obstacleMask) ? left : right;
    }
    const float length = v.Magnitude();
    v = length > kZeroLength ? v / length : engine::Vector3::Zero();
    RotateTowards(v, dt);
    MoveBy(v * (dt * _currentSpeed));
}

void BuddySlimeMovement::RotateTowards(engine::Vector3 direction, float dt) {
    // A direction straight up or down has no look rotation: the buddy keeps its facing.
    if (direction.IsNearlyZero()) return;
    engine::Transform& self = GetTransform();
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
    // The turn is capped per frame: at 360 degrees per second and a step of 0.02 seconds, 7.2
    // degrees. The walk does not wait for it.
    self.SetRotation(engine::Quaternion::RotateTowards(self.Rotation(), target, _rotationSpeed * dt));
}

void BuddySlimeMovement::FixedUpdate() {
    // The appear jump applies its own gravity, and a stopped or celebrating buddy is not lowered.
    if (_state != BuddySlimeState::Searching && _state != BuddySlimeState::TowardsTarget &&
        _state != BuddySlimeState::ForceMove)
        return;
    engine::RaycastHit ground;
    if (!engine::Physics::Raycast(Position(), engine::Vector3::Down(), ground, kGroundRayLength, _groundMask))
        return;
    if (ground.Distance > kGroundGap)
        MoveBy(engine::Vector3::Down() * (kFallSpeed * GameClock::GetDeltaTime()));
}

void BuddySlimeMovement::OnTriggerEnter(engine::Collider& other) {
    // Landing counts once and only during the jump; the flag ends the loop in AppearJumpAsync.
    // Other contacts go on to the enemy check.
    if (!_isLanded && _groundLayer >= 0 && other.GetGameObject().Layer() == _groundLayer &&
        _state == BuddySlimeState::Appear) {
        _isLanded = true;
        return;
    }
    OnEnemyContact(other);
}

void BuddySlimeMovement::OnEnemyContact(engine::Collider& c) {
    CleanerObject* cleaner = _cleanerObject.Get();
    if (_state != BuddySlimeState::Searching) return;
    // Time left from an earlier knock-back shields the buddy from a new one.
    if (cleaner != nullptr && cleaner->BoundMoveTime() > 0.0f) return;
    ISlimeEnemy* enemy = FindContact<ISlimeEnemy>(c);
    if (enemy == nullptr) return;
    if (cleaner != nullptr) cleaner->SetBoundMoveTime(kKnockBackSeconds);
    engine::Vector3 k = Position() - c.GetGameObject().GetTransform().Position();
    // The push is level: a buddy at (3, 1, 0) hit from (1, 0, 0) gets direction (1, 0, 0), and a
    // bound power of 5 makes that (5, 0, 0). With the enemy straight above or below, the velocity
    // is zero.
    k.y = 0.0f;
    const float length = k.Magnitude();
    k = length > kZeroLength ? k / length : engine::Vector3::Zero();
    _knockVelocity = k * enemy->GetBoundPower();
    ReleaseHeldFloor();
    enemy->OnBuddyHited();
    SetState(BuddySlimeState::ForceMove);
}

void BuddySlimeMovement::ForceMoveStep() {
    const float dt = GameClock::GetDeltaTime();
    CleanerObject* cleaner = _cleanerObject.Get();
    const float before = cleaner != nullptr ? cleaner->BoundMoveTime() : 0.0f;
    const float t = std::max(0.0f, before - dt);
    if (cleaner != nullptr) cleaner->SetBoundMoveTime(t);
    // The remaining time also scales the speed, so the push fades out: a velocity of 5 moves at
    // 2.5 with half a second left. Without a cleaner the time is zero and the knock-back ends on
    // its first step.
    MoveBy(_knockVelocity * (dt * t));
    if (t > 0.0f) return;
    // Swapping returns to the interrupted state and keeps ForceMove as the previous one. It
    // bypasses SetState, so the callback is called by hand.
    std::swap(_state, _previousState);
    if (_onStateChanged) _onStateChanged(_state);
}

// Also called when no floor is held; the stage then receives -1 for both indexes.
void BuddySlimeMovement::ReleaseHeldFloor() {
    if (_stage != nullptr) _stage->ReleaseBuddyFloor(_targetAreaIndex, _targetFloorIndex);
    _targetAreaIndex = -1;
    _targetFloorIndex = -1;
}

void BuddySlimeMovement::Appear() {
    // The state must be Appear before the jump runs, since OnTriggerEnter accepts a landing only
    // in that state.
    SetState(BuddySlimeState::Appear);
    RunTask(AppearJumpAsync(GetCancellationTokenOnDestroy()));
}

engine::Task<> BuddySlimeMovement::AppearJumpAsync(engine::CancellationToken ct) {
    float rate = 1.0f;
    if (_userData != nullptr) {
        if (ITalent* body = _userData->BodySizeTalent()) rate = body->GetValue();
    }
    engine::Transform& self = GetTransform();
    _jumpDirection = self.Forward();
    self.LookAt(self.Position() + _jumpDirection);
    // The body size scales both take-off speed and gravity, so the rise takes about 0.53 seconds
    // at any size while the height grows with the size.
    _jumpSpeed = rate * kJumpSpeedRate;
    SetCharacterControllerEnabled(true);
    MoveBy(engine::Vector3::Up() * (_jumpSpeed * GameClock::GetDeltaTime()));
    float scaleTime = kGrowSeconds - GameClock::GetDeltaTime();
    // The buddy grows from nothing to full size in 0.3 seconds: after 0.1 seconds 0.2 remain,
    // which gives a scale of one third.
    self.SetLocalScale(engine::Vector3::One() * (1.0f - scaleTime / kGrowSeconds));
    GameSound::Play(SoundId::SE_BubbleJump, false, SoundChannel::SE);
    while (!_isLanded && !ct.IsCancellationRequested()) {
        engine::Task<> pass = engine::Delay(kJumpPassSeconds, ct);
        co_await pass;
        const float dt = GameClock::GetDeltaTime();
        _jumpSpeed += dt * kJumpGravityRate * rate;
        MoveBy(_jumpDirection * dt + engine::Vector3::Up() * (_jumpSpeed * dt));
        scaleTime = std::max(0.0f, scaleTime - dt);
        self.SetLocalScale(engine::Vector3::One() * (1.0f - scaleTime / kGrowSeconds));
    }
    // A sweep during the jump was only noted in _isSwept; the state follows it here, after the
    // landing.
    SetState(_isSwept ? BuddySlimeState::StageCleared : BuddySlimeState::Searching);
}

void BuddySlimeMovement::SetTowardsTarget(engine::Vector3 target) {
    if (_state == BuddySlimeState::StageCleared) return;
    const engine::Vector3 p = Position();
    // The dirt floor is given back before the new target replaces the old one, so it does not stay
    // held during the trip to the trade area.
    ReleaseHeldFloor();
    _targetPosition = target;
    SetState(BuddySlimeState::TowardsTarget);
    _route = BuildRoute(p, target);
    if (_route && !_route->empty())
        _waypoint = RandomPointAround(_route->front()->Position(), kWaypointJitterRadius);
    else
        _waypoint = target;
    _moveDirection = MathUtil::DirectionXZ(p, _waypoint);
    _currentSpeed = _towardsSpeed;
}

void BuddySlimeMovement::ReSearch() {
    // A buddy not yet landed, or already past the sweep, ignores the call.
    if (_state == BuddySlimeState::Initializing || _state == BuddySlimeState::Appear ||
        _state == BuddySlimeState::StageCleared)
        return;
    SetState(BuddySlimeState::Searching);
    _currentSpeed = _searchSpeed;
}

// Forgets the floor without telling the stage, unlike ReleaseHeldFloor, so a later release passes
// -1.
void BuddySlimeMovement::OnFullDirt() {
    _targetAreaIndex = -1;
    _targetFloorIndex = -1;
}

void BuddySlimeMovement::OnCleanSweep() {
    // Set before the early return, because the jump reads it when it ends.
    _isSwept = true;
    if (_state == BuddySlimeState::Initializing || _state == BuddySlimeState::Appear) return;
    SetState(BuddySlimeState::StageCleared);
    RunTask(CelebrateAsync(GetCancellationTokenOnDestroy()));
}

engine::Task<> BuddySlimeMovement::CelebrateAsync(engine::CancellationToken ct) {
    // The draw is 0 to 99, so the wait is 0 to 0.99 seconds; 37 gives 0.37. Each buddy draws its
    // own, which spreads the starts of a group.
    const int32_t n = engine::Random::Range(0, kCelebrateDelaySteps);
    engine::Task<> wait = engine::Delay(static_cast<float>(n) * kCelebrateDelayStep, ct);
    co_await wait;
    _isCelebrating = true;
    SetAnimatorBool(AnimatorParams::Celebrate(), true);
}

} // namespace game
