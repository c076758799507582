/*
 * Interpolates a target from a recorded start pose to a goal that may itself move. ResetMove
 * records the pose and zeroes the clock, Update advances the clock and writes the new pose, and
 * the Update that finds the clock at totalTime calls Complete. Running a move again takes both
 * ResetMove and setting active, because Complete clears active and leaves the clock at its end.
 */
#include "framework/widgets/MoveTransform.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace framework {

void MoveTransform::Start() {
    ResetMove();
}

float MoveTransform::Ease(float t, float rate) {
    return rate == 1.0f ? t : std::pow(t, rate);
}

void MoveTransform::ResetMove() {
    elapsedTime = 0;
    auto& target = engine::Deref(targetTransform.Get(), "MoveTransform: target");
    startPosition = target.Position();
    startRotation = target.Rotation();
    startScale = target.LocalScale();
    if (rigidBodyOff) {
        auto* body = target.GetGameObject().GetComponent<engine::Rigidbody>();
        // Only a body found not kinematic is switched and flagged; Complete looks at the flag
        // before it makes the body dynamic again.
        if (body != nullptr && !body->IsKinematic()) {
            body->SetIsKinematic(true);
            rigidBodySwitchedOff = true;
        }
    }
    if (colliderOff) {
        auto* collider = target.GetGameObject().GetComponent<engine::Collider>();
        if (collider != nullptr && collider->Enabled()) {
            collider->SetEnabled(false);
            colliderSwitchedOff = true;
        }
    }
}

void MoveTransform::Complete() {
    if (auto* target = targetTransform.Get()) {
        if (rigidBodySwitchedOff) {
            if (auto* body = target->GetGameObject().GetComponent<engine::Rigidbody>())
                body->SetIsKinematic(false);
        }
        if (colliderSwitchedOff) {
            if (auto* collider = target->GetGameObject().GetComponent<engine::Collider>())
                collider->SetEnabled(true);
        }
    }
    onComplete.Invoke();
    active = false;
}

void MoveTransform::Update() {
    if (!active) return;
    // Also keeps the division below from a totalTime of 0: such a move completes at its first
    // Update with no pose written.
    if (elapsedTime >= totalTime) {
        Complete();
        return;
    }
    elapsedTime += engine::Time::DeltaTime();
    const float t = std::min(elapsedTime / totalTime, 1.0f);
    const float e = Ease(t, easingRate);
    // Position and scale use the clamped factor, while bend, sway and rotation take e itself. The
    // two differ only when a negative easingRate lifts e above 1.
    const float c = std::clamp(e, 0.0f, 1.0f);
    auto& target = engine::Deref(targetTransform.Get(), "MoveTransform: target");
    auto& goal = engine::Deref(goalTransform.Get(), "MoveTransform: goal");
    if (!ignorePosition) {
        engine::Vector3 p = startPosition + (goal.Position() - startPosition) * c;
        // The weight is 0 at both ends and 1 at e = 0.5. With an easingRate of 2, half the time
        // gives e = 0.25 and a weight of 0.75.
        if (!halfwayPoint.IsNearlyZero()) p = p + halfwayPoint * (4 * e * (1 - e));
        // A whole sinFrequency brings the sway back to 0 at the goal; 0.5 would end the move a
        // full sinOffset away from it.
        if (!sinOffset.IsNearlyZero())
            p = p + sinOffset * std::sin(e * sinFrequency * std::numbers::pi_v<float>);
        target.SetPosition(p);
    }
    if (!ignoreRotation)
        target.SetRotation(engine::Quaternion::NlerpClamped(startRotation, goal.Rotation(), e));
    if (!ignoreScale) target.SetLocalScale(startScale + (goal.LocalScale() - startScale) * c);
}

} // namespace framework
