// The framework's scene manager: events around additions and removals, the dummy camera, the
// single-scene load, and the refused and no-op cases.

#include "framework/core/SceneManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::SceneEventKind;

struct Event {
    std::string scene;
    SceneEventKind kind;
    bool dummyCameraOn;
    bool operator==(const Event&) const = default;
};

class SceneManagerTest : public boot_testing::BootFixture {
protected:
    SceneManagerTest() {
        for (const char* name : {"A", "B"}) {
            // The builder runs later than this loop and keeps only the pointer, which stays valid
            // because the names are string literals.
            engine::SceneRegistry::Register(
                name, [name](engine::Scene&) { engine::GameObject::Create(std::string(name) + "Root"); });
        }
        Use(MakeSettings({std::string(framework::ManagerTemplates::SceneManager)}, std::nullopt,
                         std::nullopt));
        Boot();
        scenes = Published()->SceneManager();
        // Added after Boot, so nothing raised during the boot is recorded. The callback reads
        // scenes through DummyOn, so that pointer has to be set first.
        subscription = scenes->AddSceneEventListener([this](const std::string& name, SceneEventKind kind) {
            events.push_back({name, kind, DummyOn()});
        });
    }
    bool DummyOn() const {
        auto* camera = scenes->DummyCamera();
        return camera != nullptr && camera->GetGameObject().ActiveSelf();
    }
    // Runs the operation to its end (at most 10 frames) and returns its result.
    bool Run(engine::Task<bool> task) {
        // A timeout is recorded as a failure here, so it cannot pass for an operation that
        // finished with false. The result is read only from a completed task.
        EXPECT_TRUE(RunUntilDone(task, 10));
        return task.IsCompleted() && task.GetResult();
    }

    framework::SceneManager* scenes = nullptr;
    engine::Subscription subscription;
    std::vector<Event> events;
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheOpenSceneWithItsEventsInOrder) {
    ASSERT_NE(scenes->DummyCamera(), nullptr);
    ASSERT_TRUE(Run(scenes->LoadScene("A")));
    EXPECT_FALSE(DummyOn());
    EXPECT_EQ(ActiveSceneName(), "A");
    events.clear();

    ASSERT_TRUE(Run(scenes->LoadScene("B")));
    // The old scene goes out fully before the new one starts to come in. The camera is on for all
    // four calls, covering the gap with neither scene loaded, and goes off only after the AddAfter
    // listeners have run.
    const std::vector<Event> expected = {{"A", SceneEventKind::RemoveBefore, true},
                                         {"A", SceneEventKind::RemoveAfter, true},
                                         {"B", SceneEventKind::AddBefore, true},
                                         {"B", SceneEventKind::AddAfter, true}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(DummyOn()); // off again once B is in
    EXPECT_FALSE(IsSceneOpen("A"));
    EXPECT_TRUE(IsSceneOpen("B"));
    EXPECT_EQ(ActiveSceneName(), "B");
    EXPECT_EQ(scenes->LoadedSceneNames(), std::vector<std::string>{"B"});
}

TEST_F(SceneManagerTest, LoadingASceneAlreadyRegisteredRemovesTheOthersAndReturnsFalse) {
    ASSERT_TRUE(Run(scenes->LoadScene("A")));
    ASSERT_TRUE(Run(scenes->AddScene("B", false)));
    events.clear();
    // False here means that nothing was loaded, not that the call had no effect: B is still
    // removed. A stays throughout, so the camera stays off during both events.
    EXPECT_FALSE(Run(scenes->LoadScene("A")));
    const std::vector<Event> expected = {{"B", SceneEventKind::RemoveBefore, false},
                                         {"B", SceneEventKind::RemoveAfter, false}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(IsSceneOpen("A"));
    EXPECT_FALSE(IsSceneOpen("B"));
    EXPECT_FALSE(scenes->IsEnvironmentRoutineRunning());
}

TEST_F(SceneManagerTest, RemovingASceneNeverAddedSucceedsWithoutEventsAndBlankNamesFail) {
    // The name is known to the scene registry but was never added through the manager, so its
    // removal counts as already done.
    EXPECT_TRUE(Run(scenes->RemoveScene("A")));
    EXPECT_FALSE(Run(scenes->RemoveScene("  ")));
    EXPECT_FALSE(Run(scenes->AddScene("", true)));
    // The system scene was opened by the engine, not by this manager.
    EXPECT_FALSE(Run(scenes->AddScene(ActiveSceneName(), true)));
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneManagerTest, ASecondAdditionOfANameStillLoadingIsRefusedAndTheFirstGoesOn) {
    // No frame runs between the two calls, so A is still loading when the second arrives. The
    // refusal comes back as a completed task, without a frame having to pass.
    auto first = scenes->AddScene("A", false);
    auto second = scenes->AddScene("A", false);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.GetResult());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(Run(std::move(first)));
    EXPECT_TRUE(scenes->IsRegistered("A"));
    const std::vector<Event> expected = {{"A", SceneEventKind::AddBefore, true},
                                         {"A", SceneEventKind::AddAfter, true}};
    EXPECT_EQ(events, expected); // AddScene alone leaves the dummy camera on
}

TEST_F(SceneManagerTest, RemovingTheLastSceneTurnsTheDummyCameraOnBeforeItsEvents) {
    ASSERT_TRUE(Run(scenes->LoadScene("A")));
    events.clear();
    ASSERT_TRUE(Run(scenes->RemoveScene("A")));
    // When B is removed while A stays, the camera is off in both events; here no other scene is
    // left, so it is on from RemoveBefore.
    const std::vector<Event> expected = {{"A", SceneEventKind::RemoveBefore, true},
                                         {"A", SceneEventKind::RemoveAfter, true}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(Run(scenes->LoadScene(""))); // blank: nothing left to remove, false
}

TEST_F(SceneManagerTest, AListenerAddedTwiceIsCalledTwiceAndARemovedOneNotAtAll) {
    int calls = 0;
    auto one = scenes->AddSceneEventListener([&](const std::string&, SceneEventKind) { ++calls; });
    auto two = scenes->AddSceneEventListener([&](const std::string&, SceneEventKind) { ++calls; });
    ASSERT_TRUE(Run(scenes->AddScene("A", true)));
    // Two listeners times AddBefore and AddAfter make 4. Once one is removed, the removal's two
    // events add 2, giving 6.
    EXPECT_EQ(calls, 4);
    scenes->RemoveSceneEventListener(one);
    ASSERT_TRUE(Run(scenes->RemoveScene("A")));
    EXPECT_EQ(calls, 6);
}

TEST_F(SceneManagerTest, AnAddressThatCannotLoadFailsAfterAddBeforeAndRegistersNothing) {
    // Run gives back only a bool, so the task is kept here to tell a fault from a refusal.
    auto task = scenes->AddScene("Missing", true);
    ASSERT_TRUE(RunUntilDone(task, 10));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
    // AddBefore has no matching AddAfter when the load fails, so a listener cannot count on the
    // pair.
    const std::vector<Event> expected = {{"Missing", SceneEventKind::AddBefore, true}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(scenes->IsRegistered("Missing"));
}

TEST_F(SceneManagerTest, WithAutoUpdateTheEnvironmentIsRefreshedOnceTheLoadedSceneIsActive) {
    auto settings = MakeSettings({}, std::nullopt, std::nullopt);
    settings->autoUpdateEnvironment = true;
    // These settings come in after Boot, so the flag takes effect only if it is read from the
    // current settings when a scene loads.
    Use(settings);
    const int before = engine::Lighting::UpdateEnvironmentCount();
    ASSERT_TRUE(Run(scenes->LoadScene("A")));
    Step(2);
    EXPECT_EQ(engine::Lighting::UpdateEnvironmentCount(), before + 1);
    EXPECT_FALSE(scenes->IsEnvironmentRoutineRunning());
}

} // namespace
