#pragma once
// Carries a target object onto a goal object over a fixed time, frame by frame on the
// engine's scaled time: its position always, its rotation and scale where asked. The path is
// eased with a power curve and may bend into an arc (halfwayPoint, all of it at the middle)
// and sway along a sine (sinOffset, sinFrequency half waves). The target's rigid body can be
// made kinematic and its collider disabled during the move; both are restored when it
// completes. The goal is read every frame. Completion comes in the frame after the step that
// arrived, so the target stands on the goal for one frame before onComplete.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace framework {

class MoveTransform final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> goalTransform;
    float totalTime = 0;
    float easingRate = 1.0f;
    engine::Vector3 halfwayPoint{0, 0, 0};
    engine::Vector3 sinOffset{0, 0, 0};
    float sinFrequency = 0;
    bool active = true;
    bool ignorePosition = false;
    bool ignoreRotation = true;
    bool ignoreScale = true;
    bool rigidBodyOff = false;
    bool colliderOff = false;
    engine::Event<MoveTransform> onComplete;

    // Takes the start state and switches the physics off as asked; does not set active.
    void ResetMove();

    float ElapsedTime() const { return elapsedTime; }
    bool RigidBodySwitchedOff() const { return rigidBodySwitchedOff; }
    bool ColliderSwitchedOff() const { return colliderSwitchedOff; }
    // The eased factor at t in 0..1.
    static float Ease(float t, float easingRate);

protected:
    void Start() override;
    void Update() override;

private:
    void Complete();

    engine::Vector3 startPosition{0, 0, 0};
    engine::Quaternion startRotation = engine::Quaternion::Identity();
    engine::Vector3 startScale{1, 1, 1};
    float elapsedTime = 0;
    bool rigidBodySwitchedOff = false;
    bool colliderSwitchedOff = false;
};

} // namespace framework
