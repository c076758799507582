/*
 * Steps a slime once a frame from state that other calls leave behind: input events store the
 * stick, setters store the speed, the turn rate and the auto-move target, and Update turns them
 * into a single character-controller motion. A running knock-back takes the whole step; otherwise
 * the stick wins over auto-move, and the direction is laid on the ground, turned toward and scaled
 * by the speed. Arrival is tested last, against the position saved at the start of the same step.
 * The fall runs apart from this in the physics step, so it goes on while movement is disabled.
 */
#include "game/player/SlimeMovementController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputActions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/common/MathUtil.h"
#include "game/player/SlimeContacts.h"
#include "game/save/UserData.h"

#include <cmath>

namespace game {

namespace {
constexpr auto kGroundLayer = Hide("Ground");
// Two rotations this close are taken as one.
constexpr float kSameRotationDot = 0.999999f;
} // namespace

std::string SlimeMovementController::GroundLayerName() {
    return kGroundLayer.Reveal();
}

void SlimeMovementController::SetReferences(const References& references) {
    _selfTransform = references.SelfTransform;
    _rotateTarget = references.RotateTarget;
    _animator = references.Animator;
    _sphereCollider = references.SphereCollider;
    _playerInput = references.PlayerInput;
    _characterController = references.CharacterController;
}

void SlimeMovementController::Setup(UserData* userData, bool isMoveEnabled,
                                    std::function<void()> onAutoMoveArrived) {
    _userData = userData;
    _isMoveEnabled = isMoveEnabled;
    _onAutoMoveArrived = std::move(onAutoMoveArrived);
    // Dropped before subscribing again, so a second Setup does not leave two listeners, and a
    // Setup without a player input leaves none.
    _inputSubscription.Dispose();
    if (engine::PlayerInput* input = _playerInput.Get()) {
        _inputSubscription = input->OnActionTriggered.Add(
            [this](const engine::InputAction& action) { OnInputAction(action); });
    }
}

float SlimeMovementController::SphereColliderRadius() const {
    const engine::SphereCollider* sphere = _sphereCollider.Get();
    return sphere != nullptr ? sphere->Radius() : kDefaultSphereRadius;
}

void SlimeMovementController::Awake() {
    // The name is looked up once here; both ground rays, in UpdateMovement and FixedUpdate, use
    // the stored mask.
    const int layer = engine::LayerMask::NameToLayer(GroundLayerName());
    _groundLayerMask = engine::LayerMask::FromLayer(layer);
}

void SlimeMovementController::Update() {
    if (_isMoveEnabled) UpdateMovement(GameClock::GetDeltaTime());
    OnMovementUpdated();
}

void SlimeMovementController::OnInputAction(const engine::InputAction& action) {
    if (action.Name() != MoveActionName) return;
    // The value is held between events, so a stick kept still goes on moving the slime although no
    // new event arrives.
    _moveInput = action.ReadValue<engine::Vector2>();
}

void SlimeMovementController::GetCameraAxes(engine::Vector3& forward, engine::Vector3& right) {
    // Looked up again whenever the stored reference is empty; with no main camera at all the stick
    // acts along the world axes.
    if (_camera.Get() == nullptr) _camera = engine::Camera::Main();
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        forward = engine::Vector3::Forward();
        right = engine::Vector3::Right();
        return;
    }
    const engine::Transform& t = camera->GetTransform();
    engine::Vector3 f = t.Forward();
    // Flattened before normalising, so a camera that looks down on the slime neither tilts nor
    // shortens the forward walk.
    f.y = 0.0f;
    forward = f.Normalized();
    right = t.Right();
}

void SlimeMovementController::UpdateMovement(float dt) {
    engine::Transform* self = _selfTransform.Get();
    if (self == nullptr) return;
    // Must be taken before any motion: IsAutoMoveArrived compares it with the position after the
    // move to see whether the step got closer.
    _lastPosition = self->Position();

    // Knock-back comes first and returns early, so stick, auto-move target and stopping time stay
    // as they are until it ends.
    if (_userData != nullptr && _userData->MovementModel().IsBound()) {
        MovementModel& movement = _userData->MovementModel();
        const float remaining = engine::Mathf::Max(movement.GetBoundTime() - dt, 0.0f);
        movement.SetBoundTime(remaining);
        // The time left also scales the speed, so the push fades out evenly. With 0.5 s left and a
        // 0.02 s step, 0.48 remains and the slime moves velocity × 0.0096; the step that reaches 0
        // moves it nowhere.
        Move(_boundVelocity * (remaining * dt));
        return;
    }

    bool autoMove = false;
    if (!_autoMoveTargetPosition.IsNearlyZero()) {
        if (_moveInput.IsNearlyZero()) {
            autoMove = true;
        } else {
            // The player's input cancels auto-move.
            _autoMoveTargetPosition = engine::Vector3::Zero();
        }
    }

    engine::RaycastHit ground;
    // Only the normal is used here, so a slime hovering anywhere within the ray's 15 units still
    // counts as grounded.
    const bool grounded = engine::Physics::Raycast(GetTransform().Position(), engine::Vector3::Down(), ground,
                                                   kGroundRayLength, _groundLayerMask);
    const engine::Vector3 normal = grounded ? ground.Normal : engine::Vector3::Zero();

    engine::Vector3 move = engine::Vector3::Zero();
    if (_moveInput.IsNearlyZero() && !autoMove) {
        if (_stoppingTime < kStoppingTimeCap) _stoppingTime += dt;
    } else {
        engine::Vector3 direction;
        if (autoMove) {
            direction = MathUtil::DirectionXZ(self->Position(), _autoMoveTargetPosition);
        } else {
            engine::Vector3 forward, right;
            GetCameraAxes(forward, right);
            direction = (forward * _moveInput.y + right * _moveInput.x).Normalized();
        }
        // On a slope the walk follows the ground, a little slower.
        if (grounded) {
            const float nn = engine::Vector3::Dot(normal, normal);
            // Removes the part of the direction that points along the normal and does not
            // normalise again. Straight up a 30° slope the length drops from 1 to about 0.87,
            // which is where the slower walk comes from.
            if (nn > 0.0f) direction = direction - normal * (engine::Vector3::Dot(direction, normal) / nn);
        }
        if (_rotateSpeed > 0.0f) {
            if (engine::Transform* rotate = _rotateTarget.Get()) {
                const engine::Quaternion from = rotate->Rotation();
                const engine::Quaternion to =
                    engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
                const float remaining = engine::Quaternion::Angle(from, to);
                engine::Quaternion next = to;
                // The absolute value is needed because a quaternion and its negative are the same
                // rotation. Nearly equal rotations skip the blend and take the target, which also
                // keeps a zero angle out of the division below.
                if (std::fabs(engine::Quaternion::Dot(from, to)) <= kSameRotationDot && remaining > 0.0f) {
                    const float allowed = _rotateSpeed * GameClock::GetDeltaTime();
                    // Turns the angle allowed this frame into a fraction of the angle left: at 180
                    // degrees per second and 0.02 s, 3.6 of 90 degrees gives 0.04. The cap at 1
                    // stops it from turning past the target.
                    next = engine::Quaternion::Slerp(from, to, engine::Mathf::Min(1.0f, allowed / remaining));
                }
                rotate->SetRotation(next);
            }
        }
        float speed = 0.0f;
        if (!TryGetSpeedOverride(speed)) speed = _speedRate * _dirtySpeedRate;
        // The factor keeps the speed independent of frame rate: a speed of 0.1 moves 0.1 units in
        // a 1/60 s frame and 0.2 in a 1/30 s frame.
        move = direction * (speed * dt * kFrameRateFactor);
        _stoppingTime = 0.0f;
        if (_userData != nullptr) {
            // Move time is counted in unscaled time, unlike the motion, and only on steps with
            // stick input or auto-move.
            const float frame = engine::Time::UnscaledDeltaTime();
            _userData->PlayModeData().TotalMoveTime().Add(frame);
            _userData->StageProgressData().StageMoveTime().Add(frame);
        }
    }

    engine::Transform* rotate = _rotateTarget.Get();
    if (_rotateSpeed > 0.0f && rotate != nullptr) {
        // While turning the slime walks along its facing.
        Move(rotate->Forward() * move.Magnitude());
    } else {
        Move(move);
        if (rotate != nullptr && !move.IsNearlyZero())
            rotate->SetRotation(engine::Quaternion::LookRotation(move, engine::Vector3::Up()));
    }

    if (autoMove && IsAutoMoveArrived()) {
        // Cleared before the callback, so a new target set inside the callback is kept.
        _autoMoveTargetPosition = engine::Vector3::Zero();
        if (_onAutoMoveArrived) _onAutoMoveArrived();
    }
}

// An override that returns true replaces both factors, so dirt no longer slows that step.
bool SlimeMovementController::TryGetSpeedOverride(float& speed) {
    speed = 0.0f;
    return false;
}

bool SlimeMovementController::IsAutoMoveArrived() const {
    const engine::Transform* self = _selfTransform.Get();
    if (self == nullptr) return false;
    const float d = engine::Vector3::Distance(self->Position(), _autoMoveTargetPosition);
    if (d <= kArrivalRadius) return true;
    // Pressed against an obstacle or circling the point.
    return d < kStallRadius && d >= engine::Vector3::Distance(_lastPosition, _autoMoveTargetPosition);
}

// Without a controller the slime stays in place, while turning and the timers in UpdateMovement
// still run.
void SlimeMovementController::Move(engine::Vector3 motion) {
    if (engine::CharacterController* controller = _characterController.Get()) controller->Move(motion);
}

void SlimeMovementController::FixedUpdate() {
    if (_characterController.Get() == nullptr || _rotateTarget.Get() == nullptr) return;
    engine::RaycastHit ground;
    if (!engine::Physics::Raycast(GetTransform().Position(), engine::Vector3::Down(), ground,
                                  kGroundRayLength, _groundLayerMask))
        return;
    // The fall has a constant speed, 0.147 units for a 0.02 s step. The small gap keeps a standing
    // slime from being pushed down each time, and with no ground within the ray it does not fall.
    if (ground.Distance > kGroundGap)
        Move(engine::Vector3::Down() * (kFallSpeed * GameClock::GetDeltaTime()));
}

void SlimeMovementController::OnTriggerExit(engine::Collider& other) {
    if (FindContact<ISlimeDirtyObject>(other) != nullptr) _dirtySpeedRate = 1.0f;
}

void SlimeMovementController::SetAnimatorBool(int id, bool value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(id, value);
}

void SlimeMovementController::SetAnimatorFloat(int id, float value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(id, value);
}

void SlimeMovementController::SetRotation(engine::Quaternion rotation) {
    if (engine::Transform* rotate = _rotateTarget.Get()) rotate->SetRotation(rotation);
}

void SlimeMovementController::SetCharacterControllerEnabled(bool enabled) {
    if (engine::CharacterController* controller = _characterController.Get()) controller->SetEnabled(enabled);
}

void SlimeMovementController::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    _inputSubscription.Dispose();
}

} // namespace game
