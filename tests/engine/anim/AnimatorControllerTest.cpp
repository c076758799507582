/*
 * Checks how controllers are read from JSON, written back, validated and shared. Text goes through
 * FromJson, which either yields a controller or throws with a message naming the problem.
 * SetController checks controllers built in code the same way before it replaces the current one.
 * Several tests then step the engine, to show that a parsed or retained controller really plays
 * and does not merely hold the right fields.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Kernel.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

class AnimatorControllerTest : public testing_support::EngineFixture {};

// Has the same path as AppearController, without Show and Built. Appear leaves out "loop" and no
// state gives a "speed", so the first test can check the defaults on it.
const char* kBuildingJson = R"({"name":"Building","parameters":[{"name":"Appear","type":"trigger"}],
 "layers":[{"name":"Base","defaultState":"Idle",
   "states":[{"name":"Idle","length":1,"loop":true},{"name":"Appear","length":1},
             {"name":"AppearEnd","length":1,"loop":true}],
   "transitions":[{"from":"Idle","to":"Appear","conditions":[{"parameter":"Appear","mode":"if"}]},
                  {"from":"Appear","to":"AppearEnd","hasExitTime":true,"exitTime":1}]}]})";

TEST_F(AnimatorControllerTest, ControllerReadFromJsonPlaysToItsEndState) {
    auto c = std::make_shared<AnimatorController>(AnimatorController::FromJson(kBuildingJson));
    EXPECT_EQ(c->Name, "Building");
    ASSERT_EQ(c->Layers.size(), 1u);
    EXPECT_EQ(c->Layers[0].States[1].Loop, false) << "absent keys keep their defaults";
    EXPECT_EQ(c->Layers[0].States[1].Speed, 1.0f);
    auto* a = GameObject::Create("b")->AddComponent<Animator>();
    a->SetController(c);
    a->SetTrigger("Appear");
    // The frame that takes the trigger already counts towards Appear, so 60 frames of 1/60 s cover
    // its length of 1 s and the exit follows within this call.
    Step(60);
    EXPECT_TRUE(a->IsInState(0, "AppearEnd"));
}

// Changes at least one value of each parameter type, adds a transition with three conditions and a
// curve, then compares the text of two generations. Equal text alone would not reveal a field that
// ToJson leaves out, because it would be absent both times. The direct checks on the parsed
// controller cover that.
TEST_F(AnimatorControllerTest, JsonRoundTripKeepsEveryField) {
    auto c = anim_test::AppearController(0.75f);
    c->AddParameter("Speed", AnimatorParameterType::Float).DefaultFloat = 0.1f;
    c->AddParameter("Level", AnimatorParameterType::Int).DefaultInt = -2;
    c->AddParameter("Joy", AnimatorParameterType::Bool).DefaultBool = true;
    auto& layer = c->Layers[0];
    // This transition is added last, so the checks below find it with back(). Its conditions keep
    // the order of the When calls: Conditions[1] is the one on Level.
    layer.AddTransition("Built", "Idle")
        .When("Speed", AnimatorConditionMode::Less, 0.5f)
        .When("Level", AnimatorConditionMode::NotEqual, 3)
        .When("Joy", AnimatorConditionMode::IfNot);
    TransformCurve curve;
    curve.Path = "Root/Roof";
    // A key is time, x, y, z. The second key is therefore at 0.75 s with Y = 0.5, the value read
    // back below.
    curve.LocalScale = {{0, 1, 1, 1}, {0.75f, 1.5f, 0.5f, 1}};
    layer.States[1].Curves.push_back(curve);

    const std::string text = c->ToJson();
    const AnimatorController back = AnimatorController::FromJson(text);
    EXPECT_EQ(back.ToJson(), text);
    // Appear and Show take indices 0 and 1, so the first parameter added here is index 2.
    EXPECT_EQ(back.Parameters[2].DefaultFloat, 0.1f);
    EXPECT_EQ(back.Layers[0].Transitions.back().Conditions[1].Mode, AnimatorConditionMode::NotEqual);
    // A transition from any state has no source state of its own and is stored with "*" as From.
    EXPECT_EQ(back.Layers[0].Transitions[2].From, "*");
    EXPECT_FALSE(back.Layers[0].Transitions[2].CanTransitionToSelf);
    EXPECT_EQ(back.Layers[0].States[1].Curves[0].LocalScale[1].Y, 0.5f);
    EXPECT_NE(text.find("\"type\":\"trigger\""), std::string::npos) << "types are written as names";
    EXPECT_NE(text.find("\"mode\":\"ifNot\""), std::string::npos);
}

// Each description is meant to fail for one reason, so the message can be matched to it.
// Transitions to or from a missing state set hasExitTime, for example, because a transition with
// neither conditions nor an exit time is refused as well. The last entry is JSON that breaks off,
// which must raise the same exception type as a bad description.
TEST_F(AnimatorControllerTest, InvalidDescriptionsAreRejectedWithTheProblem) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"layers":[{"defaultState":"Nope","states":[{"name":"A"}]}]})", "unknown default state"},
        {R"({"layers":[{"states":[{"name":"A"}],"transitions":[{"from":"A","to":"B","hasExitTime":true}]}]})",
         "enters an unknown state"},
        {R"({"layers":[{"states":[{"name":"A"}],"transitions":[{"from":"C","to":"A","hasExitTime":true}]}]})",
         "leaves an unknown state"},
        {R"({"layers":[{"states":[{"name":"A"},{"name":"A"}]}]})", "two states named"},
        {R"({"layers":[{"states":[{"name":"A","length":-1}]}]})", "bad length"},
        {R"({"layers":[{"states":[{"name":"A","speed":-2}]}]})", "bad speed"},
        {R"({"layers":[{"states":[]}]})", "has no states"},
        {R"({"layers":[{"states":[{"name":"A"}],"transitions":[{"from":"A","to":"A"}]}]})",
         "neither conditions nor an exit time"},
        {R"({"layers":[{"states":[{"name":"A"}],"transitions":[{"from":"A","to":"A",
            "conditions":[{"parameter":"Go","mode":"if"}]}]}]})",
         "unknown parameter"},
        {R"({"parameters":[{"name":"Go","type":"bool"}],"layers":[{"states":[{"name":"A"}],
            "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"Go","mode":"greater"}]}]}]})",
         "with \"greater\""},
        {R"({"parameters":[{"name":"Go","type":"trigger"}],"layers":[{"states":[{"name":"A"}],
            "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"Go","mode":"ifNot"}]}]}]})",
         "with \"ifNot\""},
        {R"({"parameters":[{"name":"Go"},{"name":"Go"}]})", "two parameters are named"},
        {R"({"parameters":[{"name":"Go","type":"double"}]})", "unknown value \"double\""},
        {R"({"layers":[{"states":[{"name":"A","curves":[{"scale":[{"t":1},{"t":0.5}]}]}]}]})",
         "out of time order"},
        {R"({"layers":[{"states":[{"name":"A"}]},{"states":[{"name":"B"}]}]})", "two layers are named"},
        {R"({"layers":[)", "line"},
    };
    for (const auto& k : cases) {
        try {
            (void)AnimatorController::FromJson(k.json);
            // Reached only if FromJson accepted the text. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << k.json;
        } catch (const SerializationError& e) {
            // Matches a fragment only, which leaves the rest of the message free to change.
            EXPECT_NE(std::string(e.what()).find(k.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorControllerTest, AnInvalidControllerIsRefusedAndTheOldOneKept) {
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    a->SetController(anim_test::AppearController());
    auto bad = anim_test::AppearController();
    // AddTransition accepts the unknown target; the check happens in SetController. The exit time
    // gives the transition a valid reason to fire, so the missing state is its only problem.
    bad->Layers[0].AddTransition("Idle", "Missing").AtExitTime(1);
    EXPECT_THROW(a->SetController(bad), ArgumentError);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    // Being in Idle could also mean that the animator was reset. Taking the trigger shows that the
    // old controller's parameters and transitions still work.
    a->SetTrigger("Appear");
    Step();
    EXPECT_TRUE(a->IsInState(0, "Appear"));
}

// Current state and pending triggers belong to each animator, not to the shared controller. A
// trigger set on the first must leave the second in Idle, even though both are stepped through the
// same 60 frames.
TEST_F(AnimatorControllerTest, OneControllerDrivesManyAnimatorsIndependently) {
    auto c = anim_test::AppearController();
    auto* first = GameObject::Create("1")->AddComponent<Animator>();
    auto* second = GameObject::Create("2")->AddComponent<Animator>();
    first->SetController(c);
    second->SetController(c);
    first->SetTrigger("Appear");
    Step(60);
    EXPECT_TRUE(first->IsInState(0, "AppearEnd"));
    EXPECT_TRUE(second->IsInState(0, "Idle"));
    EXPECT_EQ(first->Controller(), second->Controller());
}

} // namespace
