/*
 * Builds the slime's animator controller with two layers that act on the same transform. The first
 * writes position and scale (rest, bob, hop) and the second writes only the turn, so a slime can
 * walk and rock at once without one layer overwriting the other. Three parameters, added under the
 * names AnimatorParams gives, drive every transition. The layers must be added in the order that
 * kBodyLayer and kWobbleLayer state.
 */
#include "game/player/SlimeAnimation.h"

#include "engine/anim/AnimatorController.h"
#include "game/base/HiddenText.h"
#include "game/player/SlimeBody.h"

#include <vector>

namespace game {

namespace {

using engine::AnimatorConditionMode;
using engine::Keyframe;

constexpr auto kName = Hide("Slime");
constexpr auto kBodyLayerName = Hide("Body");
constexpr auto kWobbleLayerName = Hide("Wobble");

// One step of the bob: up and a little stretched, then down and squashed.
constexpr float kWalkSeconds = 0.36f;
constexpr float kWalkLift = 0.08f;
constexpr float kWalkSquash = 0.9f;
constexpr float kWalkStretch = 1.06f;
// A side-to-side rock while the slime scrubs.
constexpr float kWobbleSeconds = 0.3f;
constexpr float kWobbleDegrees = 8.0f;
// A jump of half the body's height, squashed as it lands, with a short rest between jumps.
constexpr float kHopSeconds = 0.7f;
constexpr float kHopUp = 0.25f;
constexpr float kHopLand = 0.5f;
constexpr float kHopHeight = 0.5f;
constexpr float kHopSquash = 0.8f;
constexpr float kHopStretch = 1.12f;

Keyframe Key(float t, float x, float y, float z) {
    return Keyframe{t, x, y, z};
}

// Width and depth grow as the height shrinks, so the body keeps about its volume.
Keyframe Squash(float t, float height) {
    // Each side takes half of the height's change: a height of 0.8 gives sides of 1.1, and 1.1 x
    // 0.8 x 1.1 is 0.968 of the volume.
    const float side = 1.0f + (1.0f - height) * 0.5f;
    return Key(t, side, height, side);
}

engine::TransformCurve Curve(const std::string& path) {
    engine::TransformCurve curve;
    curve.Path = path;
    return curve;
}

} // namespace

std::shared_ptr<const engine::AnimatorController>
SlimeAnimation::Controller(const std::string& bodyRootPath) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = kName.Reveal();
    const std::string moveSpeed = AnimatorParams::MoveSpeedName();
    const std::string cleaning = AnimatorParams::CleaningName();
    const std::string celebrate = AnimatorParams::CelebrateName();
    controller->AddParameter(moveSpeed, engine::AnimatorParameterType::Float);
    controller->AddParameter(cleaning, engine::AnimatorParameterType::Float);
    controller->AddParameter(celebrate, engine::AnimatorParameterType::Bool);

    // Position and scale: rest, the walk's bob, the celebration's hops.
    engine::AnimatorLayer& body = controller->AddLayer(kBodyLayerName.Reveal());
    engine::TransformCurve rest = Curve(bodyRootPath);
    // Rest writes its values out in full, so a body that leaves the bob or the hop returns to the
    // floor and to its normal size.
    rest.LocalPosition = {Key(0, 0, 0, 0)};
    rest.LocalScale = {Key(0, 1, 1, 1)};
    body.AddState(std::string(kIdle), 1.0f, true).Curves = {rest};

    engine::TransformCurve bob = Curve(bodyRootPath);
    const float half = kWalkSeconds * 0.5f;
    // The peak comes at 0.18 s. The first and last keys are equal, so the loop closes without a
    // jump.
    bob.LocalPosition = {Key(0, 0, 0, 0), Key(half, 0, kWalkLift, 0), Key(kWalkSeconds, 0, 0, 0)};
    bob.LocalScale = {Squash(0, kWalkSquash), Squash(half, kWalkStretch), Squash(kWalkSeconds, kWalkSquash)};
    body.AddState(std::string(kWalk), kWalkSeconds, true).Curves = {bob};

    engine::TransformCurve hop = Curve(bodyRootPath);
    // The peak lies midway through the flight, at (0.25 + 0.5) / 2 = 0.375 s. Before 0.25 the body
    // only crouches, and from 0.5 to 0.7 it straightens up on the ground.
    const float top = (kHopUp + kHopLand) * 0.5f;
    hop.LocalPosition = {Key(0, 0, 0, 0), Key(kHopUp, 0, 0, 0), Key(top, 0, kHopHeight, 0),
                         Key(kHopLand, 0, 0, 0), Key(kHopSeconds, 0, 0, 0)};
    hop.LocalScale = {Squash(0, 1), Squash(kHopUp, kHopSquash), Squash(top, kHopStretch),
                      Squash(kHopLand, kHopSquash), Squash(kHopSeconds, 1)};
    body.AddState(std::string(kCelebrate), kHopSeconds, true).Curves = {hop};
    body.DefaultState = std::string(kIdle);
    // Both directions share one threshold, and a speed of exactly 0.1 meets neither condition, so
    // the current state stays.
    body.AddTransition(std::string(kIdle), std::string(kWalk))
        .When(moveSpeed, AnimatorConditionMode::Greater, kWalkThreshold);
    body.AddTransition(std::string(kWalk), std::string(kIdle))
        .When(moveSpeed, AnimatorConditionMode::Less, kWalkThreshold);
    // The parameter stays true for the whole celebration; without the self check the hop would
    // keep starting over.
    body.AddAnyStateTransition(std::string(kCelebrate))
        .When(celebrate, AnimatorConditionMode::If)
        .CanTransitionToSelf = false;
    body.AddTransition(std::string(kCelebrate), std::string(kIdle))
        .When(celebrate, AnimatorConditionMode::IfNot);

    // The turn: upright, or rocking while the slime cleans (never during the celebration).
    engine::AnimatorLayer& wobble = controller->AddLayer(kWobbleLayerName.Reveal());
    engine::TransformCurve upright = Curve(bodyRootPath);
    upright.LocalEulerAngles = {Key(0, 0, 0, 0)};
    wobble.AddState(std::string(kStill), 1.0f, true).Curves = {upright};
    engine::TransformCurve rock = Curve(bodyRootPath);
    const float quarter = kWobbleSeconds * 0.25f;
    // Leans 8 degrees one way at 0.075 s, passes upright at 0.15 s and leans the other way at
    // 0.225 s.
    rock.LocalEulerAngles = {Key(0, 0, 0, 0), Key(quarter, 0, 0, kWobbleDegrees),
                             Key(3 * quarter, 0, 0, -kWobbleDegrees), Key(kWobbleSeconds, 0, 0, 0)};
    wobble.AddState(std::string(kWobble), kWobbleSeconds, true).Curves = {rock};
    wobble.DefaultState = std::string(kStill);
    // Both conditions must hold. Without the second, a slime still cleaning at the celebration
    // would flip between the two states.
    wobble.AddTransition(std::string(kStill), std::string(kWobble))
        .When(cleaning, AnimatorConditionMode::Greater, kCleaningThreshold)
        .When(celebrate, AnimatorConditionMode::IfNot);
    // Two separate transitions, because either reason alone has to end the wobble.
    wobble.AddTransition(std::string(kWobble), std::string(kStill))
        .When(cleaning, AnimatorConditionMode::Less, kCleaningThreshold);
    wobble.AddTransition(std::string(kWobble), std::string(kStill))
        .When(celebrate, AnimatorConditionMode::If);
    return controller;
}

} // namespace game
