/*
 * Drives the engine frame by frame without a display and checks what each frame does to time,
 * fixed steps, application events, delayed destruction, scenes and phase callbacks. Components and
 * callbacks record what they see during a frame, and the test compares the record after Step
 * returns. The fixture supplies an app running at sixty frames per second, while the clamp tests
 * build their own HeadlessApp to choose the frame length or time scale. Tests that register scene
 * builders clear the registry at their end, so the names do not carry over.
 */
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Samples the clock inside FixedUpdate, where DeltaTime is the fixed step and not the length of
// the frame.
class FixedCounter : public Behaviour {
public:
    std::vector<double> stepTimes;
    std::vector<float> deltas;

protected:
    void FixedUpdate() override {
        stepTimes.push_back(Time::ScaledTime());
        deltas.push_back(Time::DeltaTime());
    }
};

class PlayerLoopTest : public testing_support::EngineFixture {};

TEST_F(PlayerLoopTest, SixtyFramesAtSixtyHertzRunFiftyFixedSteps) {
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    Step(60);
    // 60 frames of 1/60 s make one second, and 1 / 0.02 gives 50 steps.
    ASSERT_EQ(c->stepTimes.size(), 50u);
    for (std::size_t k = 0; k < c->stepTimes.size(); ++k) {
        // The first step runs at 0.02, not at 0. The expected value widens 0.02f instead of using
        // 0.02, because the float is about 4.5e-10 too small; over 50 steps that grows to about
        // 2.2e-8, beyond the tolerance.
        EXPECT_NEAR(c->stepTimes[k], static_cast<double>(k + 1) * static_cast<double>(0.02f), 1e-9) << k;
        EXPECT_EQ(c->deltas[k], 0.02f);
    }
    // Outside the fixed steps, DeltaTime is the frame's length again.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
}

TEST(PlayerLoopClampTest, LongFramesCountAsAThirdOfASecond) {
    HeadlessApp app(1.0); // one second per frame
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    app.Step(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    // Real time is not clamped: the full second counts here, though the frame advanced engine time
    // by a third.
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    EXPECT_EQ(c->stepTimes.size(), 16u); // floor((1/3) / 0.02)
}

TEST(PlayerLoopClampTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    HeadlessApp app;
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    Time::SetTimeScale(0);
    app.Step(30);
    EXPECT_EQ(c->stepTimes.size(), 0u);
    EXPECT_EQ(Time::ScaledTime(), 0.0);
    // Unscaled time ignores the zero scale: 30 frames of 1/60 s are 0.5 s.
    EXPECT_NEAR(Time::UnscaledTime(), 0.5, 1e-6);
}

class PauseProbe : public Component {
public:
    // Shared: the probe itself is freed when the engine shuts down.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // Bound to the vector that log owns, so it must be declared after log, and log must not be
    // pointed at another vector.
    std::vector<std::string>& calls = *log;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

TEST_F(PlayerLoopTest, PauseFocusAndQuitReachComponents) {
    auto* p = GameObject::Create("p")->AddComponent<PauseProbe>();
    // This second owner keeps the record alive after Shutdown frees the probe; p must not be used
    // after that.
    auto calls = p->log;
    App().Backend().ScheduleFocus(1, false);
    App().Backend().SchedulePause(2, true);
    App().Backend().SchedulePause(3, false);
    Step(4);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"blur", "pause", "resume"}));
    EXPECT_FALSE(Application::IsPaused());
    Engine::Get().Shutdown();
    EXPECT_EQ(calls->back(), "quit");
}

TEST_F(PlayerLoopTest, DestroyWithDelayWaitsForEngineTime) {
    auto* g = GameObject::Create("g");
    Ref<GameObject> ref(g);
    Object::Destroy(g, 0.5f);
    // At 1/60 s a frame, 29 frames are about 0.483 s and 31 are about 0.517 s. Both checks stay
    // clear of the exact 0.5 s mark, where rounding could decide.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(PlayerLoopTest, ScenesBuildByAddressAndUnloadTheirObjects) {
    // The builder runs inside CreateScene, and what it creates lands in the new scene without
    // naming it.
    SceneRegistry::Register("test-scene", [](Scene&) { GameObject::Create("in-scene"); });
    Scene* s = SceneManager::CreateScene("test-scene");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->RootCount(), 1);
    Ref<GameObject> obj(s->GetRootGameObjects()[0]);
    EXPECT_EQ(&obj->GetScene(), s);
    EXPECT_TRUE(obj->IsAwakeInScene());
    EXPECT_TRUE(SceneManager::UnloadScene(*s));
    // Gone without a Step in between: unloading does not wait for the end of a frame. The Ref
    // makes this check possible, as a raw pointer would dangle.
    EXPECT_FALSE(obj);
    EXPECT_EQ(SceneManager::GetSceneByName("test-scene"), nullptr);
    EXPECT_FALSE(SceneManager::UnloadScene(SceneManager::SystemScene()));
    EXPECT_EQ(SceneManager::CreateScene("never-registered"), nullptr);
    // The refused unload and the unknown name log one error between them.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    SceneRegistry::Clear();
}

TEST_F(PlayerLoopTest, DontDestroyOnLoadSurvivesItsSceneUnload) {
    // The object leaves the scene while that scene is still being built, so the unload below no
    // longer finds it there.
    SceneRegistry::Register("s", [](Scene&) { Object::DontDestroyOnLoad(GameObject::Create("keeper")); });
    Scene* s = SceneManager::CreateScene("s");
    SceneManager::UnloadScene(*s);
    auto roots = SceneManager::PersistentScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "keeper");
    SceneRegistry::Clear();
}

} // namespace

namespace {

TEST_F(PlayerLoopTest, APhaseCallbackMayAddCallbacksToItsOwnPhase) {
    auto& engine = Engine::Get();
    int added = 0;
    auto counter = std::make_shared<int>(0);
    engine.AddPhaseCallback(LoopPhase::UpdateContinuations, [&engine, &added, counter] {
        // Enough additions to force the container to grow while this callback runs.
        for (int i = 0; i < 64 && added < 64; ++i, ++added) {
            engine.AddPhaseCallback(LoopPhase::UpdateContinuations, [counter] { ++*counter; });
        }
        ++*counter; // reads the captures after the additions
    });
    Step(2);
    // The outer callback runs in both frames, giving 2. It adds 64 callbacks in the first frame,
    // which already run in that frame and again in the second, giving 64 + 64. The second frame
    // adds none, since added has reached 64.
    EXPECT_EQ(*counter, 2 + 64 + 64);
}

} // namespace
