#pragma once
// Where a buddy slime goes and how it moves there: a small state machine (appear jump, dirt
// search, heading for a trade area, knock-back, stop, celebration), the dirt search through the
// stage, routes over the relay points around walls, steering that slides along obstacles, and a
// constant fall to the ground. The buddy's controller sets it up and tells it when its tank is
// full or empty. Every step takes game time, so a paused game holds the buddy still.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/player/SlimeMovementController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class CharacterController;
class Collider;
class Transform;
} // namespace engine

namespace game {

class CleanerObject;
class IBuddyStage;
class RouteRelayPoint;
class UserData;

enum class BuddySlimeState : int32_t {
    Initializing = 0,
    Appear = 1,
    Searching = 2,
    TowardsTarget = 3,
    ForceMove = 4,
    Stopped = 5,
    StageCleared = 6,
};

class BuddySlimeMovement final : public SlimeMovementController {
public:
    using StateCallback = std::function<void(BuddySlimeState)>;
    using Route = std::vector<RouteRelayPoint*>;

    static constexpr float kSearchInterval = 0.25f;
    static constexpr float kSearchProbeRadius = 0.5f;
    static constexpr float kWaypointJitterRadius = 0.2f;
    static constexpr float kStatusSpeedFactor = 30.0f;
    static constexpr float kReachedDistance = 0.4f;
    static constexpr float kStalledDistance = 1.0f;
    static constexpr float kStraightHeightBand = 0.5f;
    static constexpr float kStraightRayHeight = 0.1f;
    static constexpr float kStraightRayShortening = 0.1f;
    static constexpr float kZeroLength = 0.00001f;
    static constexpr float kProbeOriginHeight = 0.5f;
    static constexpr float kSideProbeLength = 3.0f;
    static constexpr float kKnockBackSeconds = 1.0f;
    static constexpr float kJumpSpeedRate = 10.0f;
    static constexpr float kJumpGravityRate = -18.9f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kDefaultRotationSpeed = 360.0f;

    // The layers whose colliders block a buddy's walk (the ground layer is the slimes' one).
    static std::array<std::string, 2> ObstacleLayerNames();

    // Object-template data; any may be null.
    struct Parts {
        engine::Transform* RootTransform = nullptr;
        engine::CharacterController* CharacterController = nullptr;
        engine::Animator* Animator = nullptr;
        CleanerObject* Cleaner = nullptr;
        float RotationSpeed = kDefaultRotationSpeed;
    };
    void SetParts(const Parts& parts);
    // The stage whose dirt and relay points the buddy searches; none means no search.
    void SetStage(IBuddyStage* stage) { _stage = stage; }

    void Setup(UserData* userData, engine::Vector3 position, engine::Vector3 direction,
               StateCallback callback);
    void Appear();
    // The tank is full: head for the trade area at target.
    void SetTowardsTarget(engine::Vector3 target);
    // The tank is empty: search for dirt again (a route still set is followed first).
    void ReSearch();
    void OnFullDirt();
    void OnCleanSweep();

    // True when the walk from f to t is level enough and no obstacle lies on it.
    bool IsStraightPathClear(engine::Vector3 from, engine::Vector3 to) const;
    // The relay points to walk from f to t, none for a straight walk or when no relay point is
    // reachable; it starts at the farthest point walkable straight from f.
    std::optional<Route> BuildRoute(engine::Vector3 from, engine::Vector3 to) const;
    bool HasReachedWaypoint() const;
    // c plus a random offset of [0, r) on a heading of whole degrees.
    static engine::Vector3 RandomPointAround(engine::Vector3 centre, float radius);

    BuddySlimeState State() const { return _state; }
    BuddySlimeState PreviousState() const { return _previousState; }
    engine::Vector3 Waypoint() const { return _waypoint; }
    engine::Vector3 MoveDirection() const { return _moveDirection; }
    engine::Vector3 TargetPosition() const { return _targetPosition; }
    engine::Vector3 KnockVelocity() const { return _knockVelocity; }
    const std::optional<Route>& CurrentRoute() const { return _route; }
    int TargetAreaIndex() const { return _targetAreaIndex; }
    int TargetFloorIndex() const { return _targetFloorIndex; }
    float SearchSpeed() const { return _searchSpeed; }
    float TowardsSpeed() const { return _towardsSpeed; }
    float CurrentSpeed() const { return _currentSpeed; }
    float SearchTimer() const { return _searchTimer; }
    bool IsSwept() const { return _isSwept; }
    bool IsLanded() const { return _isLanded; }
    // The celebration flag has been handed to the animator.
    bool IsCelebrating() const { return _isCelebrating; }

    // For the test of a single step: the position the frame started from, and the waypoint.
    void SetFrameStartPosition(engine::Vector3 p) { _frameStartPosition = p; }
    void SetWaypoint(engine::Vector3 w) { _waypoint = w; }

    // The knock-back check of a contact with c (also what the trigger callback runs).
    void OnEnemyContact(engine::Collider& c);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetState(BuddySlimeState state);
    void ApplySpeed();
    void SearchStep();
    void MoveStep();
    void AdvanceRoute();
    void ArriveStep();
    void ForceMoveStep();
    void RotateTowards(engine::Vector3 direction, float dt);
    void MoveBy(engine::Vector3 motion);
    void ReleaseHeldFloor();
    engine::Vector3 Position() const;
    engine::Task<> AppearJumpAsync(engine::CancellationToken ct);
    engine::Task<> CelebrateAsync(engine::CancellationToken ct);

    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<CleanerObject> _cleanerObject;
    float _rotationSpeed = kDefaultRotationSpeed;
    IBuddyStage* _stage = nullptr;

    float _searchSpeed = 1.0f;
    float _towardsSpeed = 0.0f;
    float _currentSpeed = 1.0f;
    float _probeLength = 0.5f;
    engine::LayerMask _obstacleMask;
    engine::LayerMask _groundMask;
    int _groundLayer = -1;
    engine::Vector3 _waypoint;
    engine::Vector3 _moveDirection;
    engine::Vector3 _frameStartPosition;
    engine::Vector3 _targetPosition;
    float _searchTimer = 0.0f;
    BuddySlimeState _previousState = BuddySlimeState::Initializing;
    BuddySlimeState _state = BuddySlimeState::Initializing;
    int _targetAreaIndex = -1;
    int _targetFloorIndex = -1;
    engine::Vector3 _knockVelocity;
    float _jumpSpeed = 0.0f;
    engine::Vector3 _jumpDirection{0.0f, 0.0f, 1.0f};
    bool _isSwept = false;
    bool _isLanded = false;
    bool _isCelebrating = false;
    StateCallback _onStateChanged;
    std::optional<Route> _route;
};

} // namespace game
