/*
 * Checks how scenes are loaded, activated and unloaded through asynchronous operations. The
 * fixture registers a scene builder that counts its runs and creates a root with one child, both
 * recording their lifecycle callbacks in a shared call log. Tests add the completion of the
 * operation to that same log, which fixes its order relative to Awake, OnDisable and OnDestroy. A
 * SceneInstance ties the steps together: a load returns it, activation gives it a scene, and
 * unloading takes it and leaves its Scene() null. Accepted requests take effect at the next Step
 * or inside WaitForCompletion, while rejected ones have failed when the call returns.
 */
#include "tests/engine/assets/AssetTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using assets_test::Holds;
using assets_test::Recorder;

namespace {

class AssetSceneTest : public assets_test::AssetsTest {
protected:
    AssetSceneTest() {
        // The builder captures the fixture and runs once for each build of the scene, so the
        // builds counter shows whether and how often that happened. The child hangs under the
        // root's transform, which is why the scene counts one root object and not two.
        SceneRegistry::Register("Scenes/Town", [this](Scene&) {
            ++builds;
            auto* root = GameObject::Create("TownRoot");
            root->AddComponent<Recorder>(calls, "TownRoot");
            GameObject::Create("Child", &root->GetTransform())->AddComponent<Recorder>(calls, "Child");
        });
    }

    // Loads the town and returns its instance after the load completed.
    SceneInstance LoadTown() {
        auto h = Assets::LoadSceneAsync("Scenes/Town");
        Step();
        // EXPECT is needed because the ASSERT macros return without a value and so do not compile
        // in a function that returns one.
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
        return h.Result();
    }

    int builds = 0;
};

TEST_F(AssetSceneTest, TheRegisteredSceneIsBuiltWhenTheLoadCompletesAtTheNextFrame) {
    engine::CompositeDisposable subs;
    auto h = Assets::LoadSceneAsync("Scenes/Town");
    h.Completed()
        .Add([c = calls](const AsyncOperationHandle<SceneInstance>&) { c->Add("Completed"); })
        .AddTo(subs);
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(SceneManager::GetSceneByName("Scenes/Town"), nullptr);
    Step();
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(builds, 1);
    SceneInstance town = h.Result();
    EXPECT_EQ(town.Name(), "Scenes/Town");
    ASSERT_NE(town.Scene(), nullptr);
    EXPECT_EQ(town.Scene(), SceneManager::GetSceneByName("Scenes/Town"));
    EXPECT_TRUE(town.Scene()->IsLoaded());
    EXPECT_EQ(town.Scene()->RootCount(), 1);
    // Every object woke before the operation completed; none has started yet.
    const std::vector<std::string> expected = {"TownRoot:Awake", "TownRoot:OnEnable", "Child:Awake",
                                               "Child:OnEnable", "Completed"};
    EXPECT_EQ(calls->calls, expected);
}

TEST_F(AssetSceneTest, WaitForCompletionBuildsTheSceneWithinTheCall) {
    auto h = Assets::LoadSceneAsync("Scenes/Town");
    const int64_t frame = Frame();
    SceneInstance town = h.WaitForCompletion();
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(town.Scene(), nullptr);
    // A frame after the synchronous wait must not build the scene again; the pending load was used
    // up by the call.
    Step();
    EXPECT_EQ(builds, 1);
}

TEST_F(AssetSceneTest, UnloadDestroysTheScenesObjectsInsideTheOperationAtTheNextFrame) {
    engine::CompositeDisposable subs;
    SceneInstance town = LoadTown();
    Step(); // past the Start pass
    // Removes the entries from loading and starting, so that the list compared below holds the
    // teardown alone.
    calls->Clear();
    auto unload = Assets::UnloadSceneAsync(town);
    unload.Completed()
        .Add([c = calls](const AsyncOperationHandle<void>&) { c->Add("Unloaded"); })
        .AddTo(subs);
    EXPECT_FALSE(unload.IsDone());
    EXPECT_FALSE(calls->Has("TownRoot:OnDestroy"));
    // The request alone changes nothing: the scene and its objects stay usable until the next
    // frame.
    EXPECT_NE(town.Scene(), nullptr);
    Step();
    ASSERT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(town.Scene(), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Scenes/Town"), nullptr);
    // The destroy pass ran inside the operation: children first, all before completion.
    const std::vector<std::string> expected = {"Child:OnDisable", "TownRoot:OnDisable", "Child:OnDestroy",
                                               "TownRoot:OnDestroy", "Unloaded"};
    EXPECT_EQ(calls->calls, expected);

    log.Clear();
    // The instance no longer has a scene, so a second unload fails within the call. The log was
    // cleared just before, so the one error counted belongs to this attempt.
    auto again = Assets::UnloadSceneAsync(town);
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<InvalidOperationError>(again.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// Unloads its own scene from Update and touches itself afterwards.
class SelfUnloader : public Behaviour {
public:
    explicit SelfUnloader(std::shared_ptr<testing_support::CallLog> calls) : _calls(std::move(calls)) {}
    // Set by the test after loading, because the builder that creates this component runs before
    // the instance is available.
    SceneInstance scene;
    AsyncOperationHandle<void> unload;

protected:
    void Update() override {
        // Does nothing until a scene has been assigned, and nothing again once an unload was
        // requested: the stored handle is then valid, so later updates cannot ask twice.
        if (!scene.IsValid() || unload.IsValid()) return;
        unload = Assets::UnloadSceneAsync(scene);
        _calls->Add("returned from UnloadSceneAsync");
        ++_updates; // `this` must still be alive here
    }
    // Reports how many updates had finished their work. "after 1" proves that destruction waited
    // until Update had returned; had it happened inside the unload call, the text would read
    // "after 0".
    void OnDestroy() override { _calls->Add("OnDestroy after " + std::to_string(_updates)); }

private:
    std::shared_ptr<testing_support::CallLog> _calls;
    int _updates = 0;
};

TEST_F(AssetSceneTest, AnObjectOfTheSceneCanUnloadItSafely) {
    SceneRegistry::Register(
        "Scenes/Popup", [this](Scene&) { GameObject::Create("Popup")->AddComponent<SelfUnloader>(calls); });
    auto h = Assets::LoadSceneAsync("Scenes/Popup");
    // Waiting here returns the instance before any frame has run, so the scene can be assigned
    // ahead of the component's first Update.
    SceneInstance popup = h.WaitForCompletion();
    auto* unloader = popup.Scene()->GetRootGameObjects().at(0)->GetComponent<SelfUnloader>();
    unloader->scene = popup;
    // Several frames leave room for the update that requests the unload and for the later frame
    // that carries it out. The component is destroyed on the way, so its pointer must not be used
    // after this line.
    Step(3);
    const std::vector<std::string> expected = {"returned from UnloadSceneAsync", "OnDestroy after 1"};
    EXPECT_EQ(calls->calls, expected);
    EXPECT_EQ(popup.Scene(), nullptr);
}

TEST_F(AssetSceneTest, RejectedSceneLoadsBuildNothingAndLogOneError) {
    struct Case {
        const char* name;
        const char* address;
        LoadSceneMode mode;
        // A predicate per row lets each case name its own exception type, for instance
        // KeyNotFoundError for the unknown scene.
        std::function<bool(std::exception_ptr)> expected;
    };
    const Case cases[] = {
        {"single mode", "Scenes/Town", LoadSceneMode::Single, Holds<InvalidOperationError>},
        {"unknown scene", "Scenes/Nowhere", LoadSceneMode::Additive, Holds<KeyNotFoundError>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty log, so the count of one is not affected by the case
        // before it.
        log.Clear();
        auto h = Assets::LoadSceneAsync(c.address, c.mode);
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(c.expected(h.OperationException()));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        // The failure is already visible before this frame; the Step shows that a rejected load
        // leaves nothing behind that would build later.
        Step();
        EXPECT_EQ(builds, 0);
        EXPECT_EQ(SceneManager::SceneCount(), 2); // the system and persistent scenes only
    }
}

TEST_F(AssetSceneTest, AFailingBuilderFailsTheLoadAndLeavesNoScene) {
    SceneRegistry::Register("Scenes/Broken", [](Scene&) {
        // Creates an object before throwing, so the failure comes when the scene is already partly
        // built.
        GameObject::Create("Partial");
        throw InvalidOperationError("the scene data is broken");
    });
    auto h = Assets::LoadSceneAsync("Scenes/Broken");
    // The builder runs only in this frame, so unlike an unknown scene name this failure appears
    // after the Step and not within the load call.
    Step();
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<InvalidOperationError>(h.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(SceneManager::GetSceneByName("Scenes/Broken"), nullptr);
}

TEST_F(AssetSceneTest, WithoutActivateOnLoadTheSceneIsBuiltByActivateAsync) {
    // The last argument turns off activation on load. The operation still succeeds, but its
    // instance has no scene yet and the builder has not run.
    auto h = Assets::LoadSceneAsync("Scenes/Town", LoadSceneMode::Additive, false);
    Step();
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    SceneInstance town = h.Result();
    EXPECT_EQ(builds, 0);
    EXPECT_FALSE(town.IsActivated());
    EXPECT_EQ(town.Scene(), nullptr);

    auto activate = town.ActivateAsync();
    EXPECT_EQ(activate.Status(), AsyncOperationStatus::Succeeded); // within the call
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(h.Result().IsActivated()); // copies share the instance
    ASSERT_NE(town.Scene(), nullptr);
    EXPECT_TRUE(calls->Has("Child:OnEnable"));

    // Activating again succeeds without building a second time: the counter stays at 1.
    EXPECT_EQ(town.ActivateAsync().Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(builds, 1);
}

TEST_F(AssetSceneTest, AnInvalidSceneInstanceCannotBeUnloaded) {
    log.Clear();
    // A default-constructed instance refers to no scene. The error arrives through a failed handle
    // and one log entry, not as an exception thrown by the call.
    auto h = Assets::UnloadSceneAsync(SceneInstance());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<InvalidOperationError>(h.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

} // namespace
