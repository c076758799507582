/*
 * Builds the small state machine and the animated object that the animation tests start from. Each
 * call to AppearController returns a new controller that is still mutable, so a test can add
 * parameters or change states first. MakeAnimator then takes it as const, creates an object to
 * carry the Animator and returns a raw pointer to that component.
 */
#pragma once
// Controllers and objects shared by the animation tests.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Kernel.h"

#include <memory>
#include <string>

namespace anim_test {

// Idle --Appear--> Appear (1 s) --exit--> AppearEnd; Show from any state to Built.
inline std::shared_ptr<engine::AnimatorController> AppearController(float appearLength = 1.0f) {
    using namespace engine;
    auto c = std::make_shared<AnimatorController>();
    c->Name = "Level";
    c->AddParameter("Appear", AnimatorParameterType::Trigger);
    c->AddParameter("Show", AnimatorParameterType::Trigger);
    auto& layer = c->AddLayer("Base");
    layer.DefaultState = "Idle";
    layer.AddState("Idle", 1.0f, true);
    layer.AddState("Appear", appearLength);
    layer.AddState("AppearEnd", 1.0f, true);
    layer.AddState("Built", 1.0f, true);
    layer.AddTransition("Idle", "Appear").When("Appear", AnimatorConditionMode::If);
    layer.AddTransition("Appear", "AppearEnd").AtExitTime(1.0f);
    // Tests reach these entries by position: this is Transitions[2], and Appear is States[1].
    // Adding entries in another order would break them.
    layer.AddAnyStateTransition("Built").When("Show", AnimatorConditionMode::If).CanTransitionToSelf = false;
    return c;
}

inline engine::Animator* MakeAnimator(std::shared_ptr<const engine::AnimatorController> c,
                                      const std::string& name = "animated") {
    auto* g = engine::GameObject::Create(name);
    auto* a = g->AddComponent<engine::Animator>();
    a->SetController(std::move(c));
    return a;
}

} // namespace anim_test
