/*
 * Drives animators through engine frames, or directly through Evaluate, and checks which state
 * each layer is in and how far it has run. Most tests build a controller, attach it with
 * MakeAnimator, set parameters or call Play, and then step. Parameter changes take effect on
 * transitions in the next step, while Play and SetController change the state at once. The
 * fixture's log is part of the expected result: misuse must be reported there without changing the
 * animator. Frame counts are chosen to land just before and exactly on a transition.
 */
#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Kernel.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

using namespace engine;
using anim_test::AppearController;
using anim_test::MakeAnimator;

namespace {

// The id is computed from the name, so a call with kAppear and a call with "Appear" reach the same
// parameter.
const int32_t kAppear = Animator::StringToHash("Appear");

class AnimatorTest : public testing_support::EngineFixture {};

// Frame steps of 1/64 s add up exactly, for tests that count frames to a time.
class AnimatorExactTest : public testing_support::EngineFixture {
protected:
    // 1/64 is a power of two, so the sums have no rounding error: 32 steps are exactly 0.5 s. With
    // 1/60 a test could not rely on landing exactly on an exit time.
    AnimatorExactTest() : EngineFixture(1.0 / 64) {}
};

TEST_F(AnimatorTest, AppearTriggerReachesTheEndStateAfterTheStateLength) {
    Animator* a = MakeAnimator(AppearController(1.0f));
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    a->SetTrigger(kAppear);
    // GetBool on a trigger tells whether it is still pending.
    EXPECT_TRUE(a->GetBool(kAppear));
    Step();
    EXPECT_TRUE(a->IsInState(0, "Appear"));
    EXPECT_FALSE(a->GetBool(kAppear)) << "the transition uses the trigger up";
    // Together with the step above this makes 59 frames, about 0.983 s, the last frame before the
    // exit is due.
    Step(58);
    EXPECT_TRUE(a->IsInState(0, "Appear")) << "59 frames are less than 1 s";
    Step();
    EXPECT_TRUE(a->IsInState(0, "AppearEnd")) << "60 frames of 1/60 s";
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("AppearEnd"));
    Step(120);
    EXPECT_TRUE(a->IsInState(0, "AppearEnd")) << "the end state loops and stays";
}

// A component that sets the trigger in its Update, as game code does.
class TriggerInUpdate : public Behaviour {
public:
    // A Ref tests false once its object is destroyed, so Update can check it before use.
    Ref<Animator> target;
    bool fire = false;

protected:
    void Update() override {
        if (fire && target) target->SetTrigger("Appear");
        // Clears the request whether or not it was acted on, so one assignment sets the trigger at
        // most once.
        fire = false;
    }
};

TEST_F(AnimatorTest, TriggerSetInUpdateIsTakenInTheSameFrame) {
    Animator* a = MakeAnimator(AppearController());
    auto* setter = a->GetGameObject().AddComponent<TriggerInUpdate>();
    setter->target = a;
    // One frame runs with fire off, so the frame under test is not the first one for the new
    // component.
    Step();
    setter->fire = true;
    Step();
    EXPECT_TRUE(a->IsInState(0, "Appear"));
    // The state has advanced by one whole frame. The animator therefore runs after Update, and the
    // time of the frame that takes the trigger counts towards the new state.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime(), 1.0f / 60, 1e-5f);
}

// The waiting pattern of the game's views: trigger, wait, then poll the state once per frame.
Task<> PlayAppearAndWait(Ref<Animator> a, std::shared_ptr<int64_t> doneFrame) {
    // Both parameters are taken by value, so the coroutine keeps its own copies while it is
    // suspended. A reference could outlive the caller's variable between two awaits.
    a->SetTrigger("Appear");
    co_await Delay(1.0f);
    // The animator may be destroyed during the wait, so the condition tests the Ref on each poll
    // before using it. In that case it stays false and this wait does not complete through it.
    co_await WaitUntil([a] { return a && a->GetCurrentStateInfo(0).IsName("AppearEnd"); });
    *doneFrame = Engine::Get().FrameCount();
}

TEST_F(AnimatorTest, AwaitedAppearanceEndsWithinAFrameOfItsLength) {
    Animator* a = MakeAnimator(AppearController());
    // Shared with the coroutine, which writes the frame number only when it gets to its end; -1
    // means it has not.
    auto done = std::make_shared<int64_t>(-1);
    const int64_t start = Frame();
    auto t = PlayAppearAndWait(Ref<Animator>(a), done);
    // The limit of 200 frames ends the run if the state is never reached. The assertion below then
    // stops the test before the frame number is used.
    App().RunUntil([&] { return t.IsCompleted(); }, 200);
    ASSERT_TRUE(t.IsCompleted());
    // Allows one frame on either side of 60, since the delay and the state's own clock need not
    // end in the same frame.
    EXPECT_GE(*done - start, 59);
    EXPECT_LE(*done - start, 61);
}

TEST_F(AnimatorTest, ParametersReadBackAsSetByIdAndByName) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float).DefaultFloat = 0.25f;
    c->AddParameter("Count", AnimatorParameterType::Int).DefaultInt = 2;
    c->AddParameter("Joy", AnimatorParameterType::Bool);
    c->AddParameter("Hop", AnimatorParameterType::Trigger);
    // The only state has no transitions, so nothing can use up Hop while the test steps.
    c->AddLayer().AddState("Idle", 1, true);
    Animator* a = MakeAnimator(c);

    EXPECT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a->GetInteger("Count"), 2);
    EXPECT_FALSE(a->GetBool("Joy"));
    EXPECT_FALSE(a->GetBool("Hop"));

    a->SetFloat(Animator::StringToHash("Speed"), 0.75f);
    a->SetInteger("Count", -3);
    a->SetBool(Animator::StringToHash("Joy"), true);
    a->SetTrigger("Hop");
    EXPECT_EQ(a->GetFloat("Speed"), 0.75f);
    EXPECT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 0.75f);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("Count")), -3);
    EXPECT_TRUE(a->GetBool("Joy"));
    EXPECT_TRUE(a->GetBool(Animator::StringToHash("Hop")));
    Step(3);
    EXPECT_TRUE(a->GetBool("Hop")) << "a trigger no transition uses stays set";
    a->ResetTrigger(Animator::StringToHash("Hop"));
    EXPECT_FALSE(a->GetBool("Hop"));
    // A name or id that failed to resolve would have logged a warning, so a count of zero confirms
    // that every call above found its parameter.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Covers wrong names, wrong ids and right names used with the wrong type. Values are not
// converted: SetInteger on a float parameter leaves the float alone, and a mistyped or unknown
// GetFloat returns 0 even though Speed itself holds 0.5.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float).DefaultFloat = 0.5f;
    c->AddParameter("Joy", AnimatorParameterType::Bool);
    c->AddParameter("Hop", AnimatorParameterType::Trigger);
    c->AddLayer().AddState("Idle", 1, true);
    Animator* a = MakeAnimator(c);

    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"unknown float name", [&] { a->SetFloat("Sped", 9.0f); }},
        {"unknown id", [&] { a->SetFloat(12345, 9.0f); }},
        {"int on a float", [&] { a->SetInteger("Speed", 9); }},
        {"trigger on a bool", [&] { a->SetTrigger("Joy"); }},
        {"bool on a trigger", [&] { a->SetBool("Hop", true); }},
        {"reset of a bool", [&] { a->ResetTrigger("Joy"); }},
        {"get of an unknown name", [&] { EXPECT_EQ(a->GetFloat("Nope"), 0.0f); }},
        {"float get of a bool", [&] { EXPECT_EQ(a->GetFloat("Joy"), 0.0f); }},
    };
    for (const auto& k : cases) {
        // Clearing the log before each call ties the single expected warning to that call rather
        // than to a running total.
        log.Clear();
        k.call();
        EXPECT_EQ(log.Count(LogType::Warning), 1) << k.what;
        EXPECT_EQ(log.Count(LogType::Error), 0) << k.what;
    }
    // Checked after all the calls, so a write that any of them let through to these parameters
    // would show as a changed default.
    EXPECT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(a->GetBool("Joy"));
    EXPECT_FALSE(a->GetBool("Hop"));
}

TEST_F(AnimatorTest, WithoutAControllerNothingIsInAnyState) {
    Animator* a = MakeAnimator(nullptr);
    EXPECT_FALSE(a->HasController());
    EXPECT_FALSE(a->IsInState(0, "Idle"));
    EXPECT_FALSE(a->GetCurrentStateInfo(0).IsValid());
    a->SetTrigger("Appear");
    // The total is one even though three queries came first: asking about a state without a
    // controller is quiet, setting a parameter is not.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    Step(2);

    a->SetController(AppearController());
    // No step lies in between, so SetController itself enters the default state.
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    a->SetController(nullptr);
    EXPECT_FALSE(a->IsInState(0, "Idle"));
    EXPECT_EQ(a->LayerCount(), 0);
}

// The controller has one layer, so 0 is the only valid index. Each of the three calls logs one
// error and returns a negative answer: false, or an info that is not valid.
TEST_F(AnimatorTest, LayerIndexOutOfRangeLogsAnError) {
    Animator* a = MakeAnimator(AppearController());
    EXPECT_FALSE(a->IsInState(1, "Idle"));
    EXPECT_FALSE(a->IsInState(-1, "Idle"));
    EXPECT_FALSE(a->GetCurrentStateInfo(3).IsValid());
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

// Runs each type and mode with a value that passes and one that does not. The comparisons are
// strict: Greater 0.1 passes for 0.2 but not for 0.1 itself, and Less 3 passes for 2 but not for
// 3.
TEST_F(AnimatorTest, ConditionsOnParametersDecideTheTransition) {
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value; // set as the parameter's type
        bool moves;
    };
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    const Case cases[] = {
        {T::Float, M::Greater, 0.1f, 0.2f, true},
        {T::Float, M::Greater, 0.1f, 0.1f, false},
        {T::Float, M::Less, 0.1f, 0.05f, true},
        {T::Float, M::Less, 0.1f, 0.1f, false},
        {T::Int, M::Equals, 3, 3, true},
        {T::Int, M::Equals, 3, 4, false},
        {T::Int, M::NotEqual, 3, 4, true},
        {T::Int, M::NotEqual, 3, 3, false},
        {T::Int, M::Greater, 3, 4, true},
        {T::Int, M::Greater, 3, 3, false},
        {T::Int, M::Less, 3, 2, true},
        {T::Int, M::Less, 3, 3, false},
        {T::Bool, M::If, 0, 1, true},
        {T::Bool, M::If, 0, 0, false},
        {T::Bool, M::IfNot, 0, 0, true},
        {T::Bool, M::IfNot, 0, 1, false},
        {T::Trigger, M::If, 0, 1, true},
        {T::Trigger, M::If, 0, 0, false},
    };
    for (const auto& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        auto& p = c->AddParameter("P", k.type);
        // Start from a value that never passes, so only the set value decides.
        if (k.mode == M::IfNot) p.DefaultBool = true;
        // A default of 0 would already be less than the thresholds 0.1 and 3. Both fields are set
        // because the mode is used with floats and with integers.
        if (k.mode == M::Less) {
            p.DefaultFloat = 100;
            p.DefaultInt = 100;
        }
        if (k.mode == M::Equals) p.DefaultInt = -100;
        // Equal to the threshold in the NotEqual cases, so the condition fails until another value
        // is set. Greater needs no preparation, as a default of 0 is below both thresholds.
        if (k.mode == M::NotEqual) p.DefaultInt = 3;
        auto& layer = c->AddLayer();
        layer.AddState("A", 1, true);
        layer.AddState("B", 1, true);
        layer.AddTransition("A", "B").When("P", k.mode, k.threshold);
        Animator* a = MakeAnimator(c);
        Step();
        // Guards the setup: if the default already passed the condition, the animator would be in
        // B now and the result below would say nothing about the set value.
        ASSERT_TRUE(a->IsInState(0, "A")) << ToString(k.type) << " " << ToString(k.mode);
        switch (k.type) {
        case T::Float:
            a->SetFloat("P", k.value);
            break;
        case T::Int:
            // The table holds every value as a float. The integers in it are small enough to be
            // represented exactly, so the cast loses nothing.
            a->SetInteger("P", static_cast<int32_t>(k.value));
            break;
        case T::Bool:
            a->SetBool("P", k.value != 0);
            break;
        case T::Trigger:
            // A trigger can be set but not given a false value, so the case that must not move
            // simply leaves it unset.
            if (k.value != 0) a->SetTrigger("P");
            break;
        }
        Step();
        EXPECT_EQ(a->IsInState(0, "B"), k.moves)
            << ToString(k.type) << " " << ToString(k.mode) << " " << k.value;
        // Keeps animators from earlier cases from being stepped along with the later ones.
        Object::Destroy(&a->GetGameObject());
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("Cleaning", AnimatorParameterType::Bool);
    auto& layer = c->AddLayer();
    layer.AddState("Idle", 1, true);
    layer.AddState("CleanWalk", 1, true);
    layer.AddTransition("Idle", "CleanWalk")
        .When("Speed", AnimatorConditionMode::Greater, 0.1f)
        .When("Cleaning", AnimatorConditionMode::If);
    Animator* a = MakeAnimator(c);
    a->SetFloat("Speed", 1);
    // Only Speed passes at this point. If one condition were enough, the animator would leave Idle
    // here.
    Step();
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    a->SetBool("Cleaning", true);
    Step();
    EXPECT_TRUE(a->IsInState(0, "CleanWalk"));
}

TEST_F(AnimatorExactTest, ExitTimeTransitionsFireAtTheirPoint) {
    struct Case {
        const char* what;
        float length;
        bool loop;
        float exitTime;
        // For the first four cases this is length x exitTime x 64: 0.25 s x 2 x 64 = 32 for the
        // second loop's end. An exit time of 0 still takes one frame, because transitions are
        // decided during a step.
        int frames; // at 1/64 s
    };
    const Case cases[] = {
        {"end of a 0.5 s state", 0.5f, false, 1.0f, 32},
        {"half of a 1 s state", 1.0f, false, 0.5f, 32},
        {"second loop's end", 0.25f, true, 2.0f, 32},
        {"fraction of the first loop", 1.0f, true, 0.25f, 16},
        {"exit time 0 leaves at once", 1.0f, false, 0.0f, 1},
    };
    for (const auto& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        auto& layer = c->AddLayer();
        layer.AddState("A", k.length, k.loop);
        layer.AddState("B", 1, true);
        layer.AddTransition("A", "B").AtExitTime(k.exitTime);
        Animator* a = MakeAnimator(c);
        // Stops one frame short of the exit. In the last case that is zero frames, so the check
        // sees A as it was entered.
        Step(k.frames - 1);
        EXPECT_TRUE(a->IsInState(0, "A")) << k.what;
        Step();
        EXPECT_TRUE(a->IsInState(0, "B")) << k.what;
        Object::Destroy(&a->GetGameObject());
    }
}

TEST_F(AnimatorExactTest, ExitTimeWithAConditionWaitsForBoth) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", AnimatorParameterType::Bool);
    auto& layer = c->AddLayer();
    layer.AddState("Once", 0.25f, false);
    layer.AddState("Looping", 0.25f, true);
    layer.AddState("Done", 1, true);
    layer.AddTransition("Once", "Done").AtExitTime(0.5f).When("Go", AnimatorConditionMode::If);
    layer.AddTransition("Looping", "Done").AtExitTime(0.5f).When("Go", AnimatorConditionMode::If);

    // A state that does not loop stays ready once past its exit time.
    Animator* once = MakeAnimator(c);
    // 20 frames are 0.3125 s, a normalised time of 1.25 in a state of 0.25 s. The exit point of
    // 0.5 is long past, and only Go holds the transition back.
    Step(20);
    EXPECT_TRUE(once->IsInState(0, "Once"));
    once->SetBool("Go", true);
    Step();
    EXPECT_TRUE(once->IsInState(0, "Done"));

    // A looping state with a fractional exit time waits for the next loop's point.
    Animator* looping = MakeAnimator(c);
    // No default state is named, so the animator starts in the first one added, Once. Play moves
    // it to the state under test.
    looping->Play("Looping");
    Step(10); // 0.15625 s: normalised 0.625, past this loop's 0.5
    looping->SetBool("Go", true);
    Step(13);
    EXPECT_TRUE(looping->IsInState(0, "Looping")) << "normalised 1.4375: before the next 1.5";
    // The 24th frame brings the normalised time to 24 / 64 / 0.25 = 1.5, the second loop's exit
    // point, and Go is already true.
    Step();
    EXPECT_TRUE(looping->IsInState(0, "Done"));
}

TEST_F(AnimatorExactTest, TimeLeftOverAtAnExitRunsOnInTheNextState) {
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer();
    layer.AddState("Short", 0.125f); // 8 frames
    layer.AddState("Next", 1.0f);
    layer.AddState("Instant", 0.0f);
    layer.AddState("After", 1.0f, true);
    layer.AddTransition("Short", "Next").AtExitTime(1);
    layer.AddTransition("Next", "Instant").AtExitTime(1);
    layer.AddTransition("Instant", "After").AtExitTime(1);
    Animator* a = MakeAnimator(c);
    // One step of 0.375 s crosses an exit: Short uses 0.125 s and the other 0.25 s runs on in
    // Next. Dropping the remainder would leave Next at 0 and make timing depend on the frame rate.
    a->Evaluate(0.125f + 0.25f);
    EXPECT_TRUE(a->IsInState(0, "Next"));
    EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime(), 0.25f, 1e-6f);
    // A state of length 0 is passed through within the step.
    a->Evaluate(0.75f + 0.5f);
    // The step was 1.25 s. Next needed 0.75 s to finish, Instant took none, and After received the
    // remaining 0.5 s, so two transitions were taken in one call.
    EXPECT_TRUE(a->IsInState(0, "After"));
    EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime(), 0.5f, 1e-6f);
}

// The two speeds multiply. A 0.5 s state normally takes 32 frames, so it takes 32 / (animator
// speed x state speed): 64 at half speed, 8 when both are 2. If either speed is 0 the state never
// ends, which the table marks with no frame count.
TEST_F(AnimatorExactTest, SpeedsScaleTheStateTime) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        std::optional<int> framesToEnd; // of a 0.5 s state, at 1/64 s
    };
    const Case cases[] = {{1, 1, 32}, {0.5f, 1, 64},        {1, 2, 16},
                          {2, 2, 8},  {0, 1, std::nullopt}, {1, 0, std::nullopt}};
    for (const auto& k : cases) {
        auto c = AppearController(0.5f);
        // Changed before MakeAnimator, so the speed is in place when the animator receives the
        // controller.
        c->Layers[0].States[1].Speed = k.stateSpeed;
        Animator* a = MakeAnimator(c);
        a->SetSpeed(k.animatorSpeed);
        EXPECT_EQ(a->Speed(), k.animatorSpeed);
        // Starts Appear at exactly 0 without a trigger, so every frame stepped afterwards counts
        // towards its length.
        a->Play("Appear");
        if (k.framesToEnd) {
            Step(*k.framesToEnd - 1);
            EXPECT_TRUE(a->IsInState(0, "Appear")) << k.animatorSpeed << " x " << k.stateSpeed;
            Step();
            EXPECT_TRUE(a->IsInState(0, "AppearEnd")) << k.animatorSpeed << " x " << k.stateSpeed;
        } else {
            // 200 frames are more than 3 s, far beyond the state's 0.5 s at normal speed.
            Step(200);
            EXPECT_TRUE(a->IsInState(0, "Appear"));
            EXPECT_EQ(a->GetCurrentStateInfo(0).NormalizedTime(), 0.0f);
        }
        Object::Destroy(&a->GetGameObject());
    }
    Animator* a = MakeAnimator(AppearController());
    a->SetSpeed(-1);
    a->SetSpeed(std::numeric_limits<float>::quiet_NaN());
    // Negative and NaN speeds are refused with one warning each, and the speed stays at its
    // earlier value of 1.
    EXPECT_EQ(a->Speed(), 1.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(AnimatorExactTest, PlayJumpsToAStateAtOnce) {
    Animator* a = MakeAnimator(AppearController(1.0f));
    // The last argument is a normalised start time. Half of the 1 s state remains, which is 32
    // frames, hence 31 and then one more below.
    a->Play("Appear", 0, 0.5f);
    EXPECT_TRUE(a->IsInState(0, "Appear"));
    EXPECT_EQ(a->GetCurrentStateInfo(0).NormalizedTime(), 0.5f);
    Step(31);
    EXPECT_TRUE(a->IsInState(0, "Appear"));
    Step();
    EXPECT_TRUE(a->IsInState(0, "AppearEnd"));

    a->Play("Appear");
    EXPECT_EQ(a->GetCurrentStateInfo(0).NormalizedTime(), 0.0f) << "playing a state starts it over";
    // An unknown name warns and leaves the current state playing.
    a->Play("Nowhere");
    EXPECT_TRUE(a->IsInState(0, "Appear"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(AnimatorExactTest, NormalizedTimeCountsLoopsAndKeepsGrowingAfterTheEnd) {
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer("Body");
    layer.AddState("Walk", 0.5f, true, 1.0f);
    layer.AddState("Pose", 2.0f, false);
    Animator* a = MakeAnimator(c);
    Step(80); // 1.25 s
    AnimatorStateInfo walk = a->GetCurrentStateInfo(0);
    // 1.25 s in a 0.5 s state gives 2.5: two full loops and half of the third. The whole part
    // counts loops, so the value is not wrapped back to 0..1.
    EXPECT_FLOAT_EQ(walk.NormalizedTime(), 2.5f);
    EXPECT_EQ(walk.Length(), 0.5f);
    EXPECT_TRUE(walk.Loop());
    EXPECT_TRUE(walk.IsName("Walk"));
    // A state answers to its short name and to its layer's name, a dot and the short name.
    EXPECT_TRUE(walk.IsName("Body.Walk"));
    EXPECT_FALSE(walk.IsName("Pose"));
    EXPECT_EQ(walk.ShortNameHash(), Animator::StringToHash("Walk"));

    a->Play("Pose");
    Step(192); // 3 s of a 2 s state
    // The value is not clamped at 1 either: 3 s / 2 s = 1.5, although the state does not loop and
    // has finished.
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).NormalizedTime(), 1.5f);
    EXPECT_TRUE(a->IsInState(0, "Pose"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryState) {
    Animator* a = MakeAnimator(AppearController());
    a->SetTrigger("Appear");
    Step(10);
    ASSERT_TRUE(a->IsInState(0, "Appear"));
    // Appear has no transition to Built of its own, so only the one from any state can take this
    // trigger.
    a->SetTrigger("Show");
    Step();
    EXPECT_TRUE(a->IsInState(0, "Built"));
    // Not into the state it is in: the trigger waits.
    a->SetTrigger("Show");
    Step(5);
    EXPECT_TRUE(a->IsInState(0, "Built"));
    // CanTransitionToSelf is false for this transition. It is not taken from Built, and a trigger
    // is used up only by a transition that is taken.
    EXPECT_TRUE(a->GetBool("Show"));
}

TEST_F(AnimatorTest, AnAlwaysTrueAnyStateTransitionRestartsItsStateOncePerStep) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Held", AnimatorParameterType::Bool).DefaultBool = true;
    auto& layer = c->AddLayer();
    layer.AddState("A", 1, true);
    // CanTransitionToSelf keeps its default here, which lets the transition enter the state it is
    // already in. Held stays true, so its condition holds throughout.
    layer.AddAnyStateTransition("A").When("Held", AnimatorConditionMode::If);
    Animator* a = MakeAnimator(c);
    Step(30);
    EXPECT_TRUE(a->IsInState(0, "A"));
    // After 30 frames only the last one counts, because every step starts A over. Taking the
    // transition at most once per step matters: repeating it for as long as the condition held
    // would never finish.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime(), 1.0f / 60, 1e-5f);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AnimatorTest, LayersRunTheirOwnStates) {
    auto c = AppearController();
    auto& face = c->AddLayer("Face");
    face.AddState("Calm", 1, true);
    face.AddState("Smile", 0.5f);
    face.AddState("SmileEnd", 1, true);
    face.AddTransition("Calm", "Smile").When("Show", AnimatorConditionMode::If);
    face.AddTransition("Smile", "SmileEnd").AtExitTime(1);
    Animator* a = MakeAnimator(c);
    EXPECT_EQ(a->LayerCount(), 2);
    a->Play("Smile"); // found in the second layer
    EXPECT_TRUE(a->IsInState(1, "Smile"));
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    Step(30);
    EXPECT_TRUE(a->IsInState(1, "SmileEnd"));
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    // The first layer that takes a trigger uses it up.
    a->Play("Calm", 1);
    // Both layers could use this trigger now: Base goes to Built from any state, and Face goes
    // from Calm to Smile. Layer 0 is handled first, so Face no longer sees it and stays in Calm.
    a->SetTrigger("Show");
    Step();
    EXPECT_TRUE(a->IsInState(0, "Built"));
    EXPECT_TRUE(a->IsInState(1, "Calm"));
}

TEST_F(AnimatorTest, DisablingStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        Animator* a = MakeAnimator(AppearController());
        a->SetKeepStateOnDisable(keep);
        a->SetTrigger("Appear");
        // Appear ends after 60 frames, so 70 leave the animator in AppearEnd. That differs from
        // the default Idle, which makes a restart visible.
        Step(70);
        ASSERT_TRUE(a->IsInState(0, "AppearEnd"));
        // Not stepped before the object is deactivated, so the trigger is still pending. It must
        // survive only when the state is kept.
        a->SetTrigger("Show");
        a->GetGameObject().SetActive(false);
        Step(5);
        a->GetGameObject().SetActive(true);
        // Read before any further step. With the state kept, a step would take the pending Show
        // and move on to Built.
        EXPECT_EQ(a->IsInState(0, "AppearEnd"), keep) << keep;
        EXPECT_EQ(a->GetBool("Show"), keep) << keep;
        // A disabled animator does not run.
        a->SetEnabled(false);
        // Play still sets the state while the animator is disabled. The 120 frames that follow are
        // 2 s, enough to finish the 1 s state if the animator were running.
        a->Play("Appear");
        Step(120);
        EXPECT_TRUE(a->IsInState(0, "Appear")) << keep;
        Object::Destroy(&a->GetGameObject());
    }
}

// Curve keys are time in seconds followed by x, y, z, with linear values in between. A curve
// without a Path moves the animator's own object; a Path leads through child names, so Body/Lid is
// the child Lid of the child Body.
TEST_F(AnimatorExactTest, StateCurvesMoveTheObjectAndItsChildren) {
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer();
    auto& grow = layer.AddState("Grow", 1.0f, false);
    TransformCurve scale;
    scale.LocalScale = {{0, 0, 0, 0}, {1, 2, 2, 2}};
    TransformCurve lid;
    lid.Path = "Body/Lid";
    lid.LocalPosition = {{0, 0, 0, 0}, {0.5f, 0, 1, 0}};
    lid.LocalEulerAngles = {{0, 0, 0, 0}, {0.5f, 0, 90, 0}};
    grow.Curves = {scale, lid};
    auto& spin = layer.AddState("Spin", 0.5f, true);
    TransformCurve slide;
    slide.LocalPosition = {{0, 0, 0, 0}, {0.5f, 4, 0, 0}};
    spin.Curves = {slide};

    Animator* a = MakeAnimator(c);
    // The children are created after the controller was set, and the curve must still find its
    // target by path.
    auto* body = GameObject::Create("Body", &a->GetTransform());
    auto* lidObject = GameObject::Create("Lid", &body->GetTransform());
    Step(16); // 0.25 s
    // At 0.25 s the scale is a quarter of the way from 0 to 2, so 0.5. The lid's keys end at 0.5
    // s, so it is halfway: 0.5 of 1 in position and 45 of 90 degrees.
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(lidObject->GetTransform().LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_NEAR(lidObject->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(body->GetTransform().LocalPosition(), Vector3::Zero()) << "only the curve's target moves";
    Step(112); // 2 s: a state that does not loop holds its last pose
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(lidObject->GetTransform().LocalPosition(), Vector3(0, 1, 0));

    a->Play("Spin");
    Step(40); // 0.625 s: one loop and a quarter
    // 0.625 s in a 0.5 s loop is 0.125 s into the second pass, a quarter of the way from 0 to 4.
    // Curves follow the time within the loop, unlike NormalizedTime, which keeps growing.
    EXPECT_EQ(a->GetTransform().LocalPosition(), Vector3(1, 0, 0));
}

TEST_F(AnimatorTest, AnimatorsStopBeingSteppedWhenDestroyed) {
    Animator* a = MakeAnimator(AppearController());
    Ref<Animator> ref(a);
    Object::Destroy(&a->GetGameObject());
    // Stepping after the destruction shows that the engine no longer runs the animator. From here
    // only the Ref may be asked about it, not the raw pointer.
    Step(3);
    EXPECT_FALSE(ref);
    // A second animator made afterwards still runs.
    Animator* b = MakeAnimator(AppearController(0.1f));
    b->SetTrigger("Appear");
    // 0.1 s is 6 frames of 1/60 s; 8 leave a margin for rounding.
    Step(8);
    EXPECT_TRUE(b->IsInState(0, "AppearEnd"));
}

} // namespace
