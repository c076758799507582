#pragma once
// Moves a slime over the stage floor through its character controller: the stick of the "Move"
// input action, turned relative to the camera, or a walk toward an auto-move target; a constant
// fall to the ground; turning to face the way it goes; and the knock-back an enemy gives. The
// player's controller and the town's walkers derive from it.
//
// Inert until Setup and SetMoveEnable; the ground fall runs from the first physics step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Camera;
class CharacterController;
class Collider;
class InputAction;
class PlayerInput;
class SphereCollider;
class Transform;
} // namespace engine

namespace game {

class UserData;

class SlimeMovementController : public engine::Behaviour {
public:
    static constexpr std::string_view MoveActionName = "Move";
    static constexpr float kStoppingTimeCap = 9999.0f;
    static constexpr float kMovingThreshold = 0.3f;
    // Speeds are distances per 1/60 second.
    static constexpr float kFrameRateFactor = 60.0f;
    static constexpr float kGroundRayLength = 15.0f;
    static constexpr float kFallSpeed = 7.35f;
    static constexpr float kGroundGap = 0.005f;
    static constexpr float kArrivalRadius = 0.4f;
    static constexpr float kStallRadius = 1.0f;
    // Without a sphere collider.
    static constexpr float kDefaultSphereRadius = 0.5f;

    // The layer the stage's ground is on.
    static std::string GroundLayerName();

    // Object-template data; any of them may be null.
    struct References {
        engine::Transform* SelfTransform = nullptr;
        engine::Transform* RotateTarget = nullptr;
        engine::Animator* Animator = nullptr;
        engine::SphereCollider* SphereCollider = nullptr;
        engine::PlayerInput* PlayerInput = nullptr;
        engine::CharacterController* CharacterController = nullptr;
    };
    void SetReferences(const References& references);

    // Keeps the three; listens to the player input's actions when there is one. userData may be
    // null (no knock-back, no move-time counting) and must outlive the component.
    void Setup(UserData* userData, bool isMoveEnabled, std::function<void()> onAutoMoveArrived);
    void SetMoveEnable(bool enabled) { _isMoveEnabled = enabled; }
    void SetSpeedRate(float rate) { _speedRate = rate; }
    // The zero vector cancels auto-move.
    void SetAutoMoveTargetPosition(engine::Vector3 target) { _autoMoveTargetPosition = target; }
    void SetRotateSpeed(float degreesPerSecond) { _rotateSpeed = degreesPerSecond; }

    float StoppingTime() const { return _stoppingTime; }
    float SphereColliderRadius() const;
    bool IsMoving() const { return _stoppingTime < kMovingThreshold; }

    float SpeedRate() const { return _speedRate; }
    float DirtySpeedRate() const { return _dirtySpeedRate; }
    engine::Vector2 MoveInput() const { return _moveInput; }
    engine::Vector3 AutoMoveTargetPosition() const { return _autoMoveTargetPosition; }
    engine::Vector3 BoundVelocity() const { return _boundVelocity; }
    bool IsMoveEnabled() const { return _isMoveEnabled; }

protected:
    // One movement step of dt seconds of game time.
    virtual void UpdateMovement(float dt);
    // When true, the step walks at speed instead of speed rate x dirty factor.
    virtual bool TryGetSpeedOverride(float& speed);
    // After every frame's step, whether or not it ran.
    virtual void OnMovementUpdated() {}
    virtual void OnInputAction(const engine::InputAction& action);

    void SetAnimatorBool(int id, bool value);
    void SetAnimatorFloat(int id, float value);
    void SetRotation(engine::Quaternion rotation);
    void SetCharacterControllerEnabled(bool enabled);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    engine::Transform* SelfTransform() const { return _selfTransform.Get(); }

    float _speedRate = 1.0f;
    float _stoppingTime = 0.0f;
    float _dirtySpeedRate = 1.0f;
    engine::Vector3 _autoMoveTargetPosition;
    engine::Vector3 _boundVelocity;
    engine::Vector3 _lastPosition;
    engine::Vector2 _moveInput;
    UserData* _userData = nullptr;
    bool _isMoveEnabled = false;
    std::function<void()> _onAutoMoveArrived;
    float _rotateSpeed = -1.0f;

private:
    void GetCameraAxes(engine::Vector3& forward, engine::Vector3& right);
    bool IsAutoMoveArrived() const;
    void Move(engine::Vector3 motion);

    engine::Ref<engine::Transform> _selfTransform;
    engine::Ref<engine::Transform> _rotateTarget;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<engine::PlayerInput> _playerInput;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Camera> _camera;
    engine::LayerMask _groundLayerMask;
    engine::Subscription _inputSubscription;
};

} // namespace game
