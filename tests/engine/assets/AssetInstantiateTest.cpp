/*
 * Tests making prefab instances through Assets: when an instantiation completes, where the
 * instance goes, and how its reference on the prefab is given back. The fixture registers one
 * recording prefab, whose lifecycle messages go to the shared call log, and the helper adds an
 * entry for the completion, so their order can be compared. Results come from the handle, the log
 * and the reference count of the address. A request for a prefab not yet loaded needs a step
 * first, while one for a loaded prefab is done within the call.
 */
#include "tests/engine/assets/AssetTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using assets_test::Holds;

namespace {

class AssetInstantiateTest : public assets_test::AssetsTest {
protected:
    engine::CompositeDisposable subs;
    AssetInstantiateTest() { RegisterRecorderPrefab("Prefabs/Tile"); }

    // Instantiates and records the completion in the call log.
    AsyncOperationHandle<GameObject*> Instantiate(Transform* parent = nullptr) {
        auto h = Assets::InstantiateAsync("Prefabs/Tile", parent);
        // In the loaded case the operation is already done when this handler is added, and the
        // handler still runs. The lambda holds its own pointer to the call log.
        h.Completed()
            .Add([c = calls](const AsyncOperationHandle<GameObject*>&) { c->Add("Completed"); })
            .AddTo(subs);
        return h;
    }
};

TEST_F(AssetInstantiateTest, AwakeAndOnEnableRunBeforeTheOperationCompletes) {
    // The order of the two passes matters: the first loads the prefab and leaves it loaded, which
    // is what the second pass needs.
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "prefab already loaded" : "first instantiation");
        calls->Clear();
        auto h = Instantiate();
        EXPECT_EQ(h.IsDone(), loaded);
        // A loaded prefab gets no step, so its whole sequence must have happened inside
        // Instantiate.
        if (!loaded) Step();
        ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
        const std::vector<std::string> expected = {"Prefabs/Tile:Awake", "Prefabs/Tile:OnEnable",
                                                   "Completed"};
        EXPECT_EQ(calls->calls, expected);
        ASSERT_NE(h.Result(), nullptr);
        EXPECT_TRUE(h.Result()->IsAwakeInScene());
    }
}

TEST_F(AssetInstantiateTest, InstancesGoUnderTheParentOrAtTheRootOfTheActiveScene) {
    SceneRegistry::Register("Scenes/Stage", [](Scene&) {});
    auto sceneOp = Assets::LoadSceneAsync("Scenes/Stage");
    Scene* stage = sceneOp.WaitForCompletion().Scene();
    ASSERT_NE(stage, nullptr);
    // Made active before the requests, because an instance without a parent goes to the root of
    // the active scene.
    ASSERT_TRUE(SceneManager::SetActiveScene(*stage));
    GameObject* holder = GameObject::Create("Holder");

    auto atRoot = Instantiate();
    auto under = Instantiate(&holder->GetTransform());
    Step();
    GameObject* root = atRoot.Result();
    GameObject* child = under.Result();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(&root->GetScene(), stage);
    const auto roots = stage->GetRootGameObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), root), roots.end());
    EXPECT_EQ(child->Parent(), holder);
}

TEST_F(AssetInstantiateTest, InstantiationsOfALoadedPrefabCompleteInTheCall) {
    auto first = Instantiate();
    Step();
    ASSERT_TRUE(first.IsDone());
    // A stage builds hundreds of tiles one by one; none of them may cost a frame.
    std::vector<AsyncOperationHandle<GameObject*>> tiles;
    for (int i = 0; i < 200; ++i)
        tiles.push_back(Assets::InstantiateAsync("Prefabs/Tile"));
    for (auto& t : tiles)
        ASSERT_EQ(t.Status(), AsyncOperationStatus::Succeeded);
    // One reference from the first instance and one from each of the 200 tiles: the count follows
    // instances, not loads.
    EXPECT_EQ(Assets::ReferenceCount("Prefabs/Tile"), 201);
}

TEST_F(AssetInstantiateTest, ReleaseInstanceDestroysTheInstanceAndReleasesItsLoad) {
    auto h = Instantiate();
    Step();
    GameObject* instance = h.Result();
    ASSERT_NE(instance, nullptr);
    // A Ref can be asked after the destroy whether the object still exists. The raw pointer could
    // not be used for that.
    Ref<GameObject> ref(instance);
    GameObject* other = GameObject::Create("NotFromAssets");

    // An object that did not come from Assets, or null, gives false and is left alone. No
    // exception is thrown.
    EXPECT_FALSE(Assets::ReleaseInstance(other));
    EXPECT_FALSE(Assets::ReleaseInstance(nullptr));
    EXPECT_TRUE(Assets::ReleaseInstance(instance));
    // The reference is given back within the call, although the object itself lives on until the
    // next step.
    EXPECT_EQ(Assets::ReferenceCount("Prefabs/Tile"), 0);
    EXPECT_TRUE(ref);                                // destroyed at the destroy pass
    EXPECT_FALSE(Assets::ReleaseInstance(instance)); // released once only
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(calls->Has("Prefabs/Tile:OnDestroy"));
    EXPECT_FALSE(other->IsDestroyPending());
}

TEST_F(AssetInstantiateTest, ReleasingTheHandleReleasesTheInstance) {
    auto h = Instantiate();
    Step();
    Ref<GameObject> ref(h.Result());
    // Releasing the handle does the same as ReleaseInstance: the object is destroyed and its
    // reference on the prefab returned.
    Assets::Release(h);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Assets::ReferenceCount("Prefabs/Tile"), 0);
}

// Awaits the handle and writes down how that ended. The parameters are taken by value because the
// coroutine goes on after the caller's statement has finished, and the shared string lets the test
// read the outcome later.
Task<> AwaitInstance(AsyncOperationHandle<GameObject*> h, std::shared_ptr<std::string> outcome) {
    try {
        GameObject* g = co_await h;
        *outcome = g != nullptr ? "instance" : "null";
    } catch (const OperationCanceled&) {
        *outcome = "canceled";
    }
}

TEST_F(AssetInstantiateTest, ReleasingAPendingInstantiationBuildsNothing) {
    auto h = Instantiate();
    // Taken before the release, since the handle cannot be used after it.
    auto task = h.Task();
    auto outcome = std::make_shared<std::string>();
    auto awaiting = AwaitInstance(h, outcome); // began awaiting before the release
    Assets::Release(h);
    Step();
    // A pending instantiation is cancelled by its release: both ways of waiting see a
    // cancellation, the factory never runs and no error is logged.
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(*outcome, "canceled");
    EXPECT_TRUE(awaiting.IsCompleted());
    EXPECT_FALSE(calls->Has("Prefabs/Tile:Awake"));
    EXPECT_EQ(Assets::ReferenceCount("Prefabs/Tile"), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AssetInstantiateTest, AParentDestroyedBeforeCompletionFailsTheInstantiation) {
    // With two frames of latency, the holder is destroyed in the first step and the completion in
    // the second finds its parent gone.
    AssetRegistry::SetLatencyFrames("Prefabs/Tile", 2);
    GameObject* holder = GameObject::Create("Holder");
    auto h = Instantiate(&holder->GetTransform());
    Object::Destroy(holder);
    Step(2);
    ASSERT_TRUE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<NullReferenceError>(h.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_FALSE(calls->Has("Prefabs/Tile:Awake"));
    // The prefab itself could be loaded, but the failed instantiation must not keep a reference on
    // it.
    EXPECT_EQ(Assets::ReferenceCount("Prefabs/Tile"), 0);
}

TEST_F(AssetInstantiateTest, AFailingFactoryFailsTheOperationAndLeavesNoObject) {
    AssetRegistry::RegisterPrefab("Prefabs/Broken", [](Transform* parent) -> GameObject* {
        // Leaves an object at the scene root before throwing. The operation has to remove it, as
        // nobody else has a pointer to it.
        GameObject::Create("HalfBuilt", parent);
        throw InvalidOperationError("the prefab is broken");
    });
    // A factory that returns null is treated like one that throws: the same error type and one log
    // entry.
    AssetRegistry::RegisterPrefab("Prefabs/Empty", [](Transform*) -> GameObject* { return nullptr; });
    const int before = SceneManager::GetActiveScene().RootCount();
    for (const char* address : {"Prefabs/Broken", "Prefabs/Empty"}) {
        SCOPED_TRACE(address);
        log.Clear();
        auto h = Assets::InstantiateAsync(address);
        Step();
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(Holds<InvalidOperationError>(h.OperationException()));
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(Assets::ReferenceCount(address), 0);
    }
    // Gives the destroy pass a frame to remove the half-built object before the roots are counted
    // again.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), before);
}

TEST_F(AssetInstantiateTest, InstancesDestroyedOtherwiseGiveTheirReferenceBackWhenUnusedAssetsUnload) {
    auto h = Instantiate();
    Step();
    // Destroyed without going through Assets, so nothing tells the prefab's count, which stays at
    // 1.
    Object::Destroy(h.Result());
    Step();
    EXPECT_EQ(Assets::ReferenceCount("Prefabs/Tile"), 1); // not yet noticed
    auto unload = Assets::UnloadUnusedAssetsAsync();
    Step();
    // The unload finds that the instance is gone, takes its reference back and can then drop the
    // prefab, all in the same request.
    EXPECT_FALSE(Assets::IsLoaded("Prefabs/Tile"));
}

TEST_F(AssetInstantiateTest, APrefabCanBeLoadedAsATemplate) {
    auto h = Assets::LoadAssetAsync<Prefab>("Prefabs/Tile");
    std::shared_ptr<const Prefab> prefab = h.WaitForCompletion();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Address(), "Prefabs/Tile");
    // Making an instance straight from the template needs no operation and no frame; Awake has run
    // when the call returns.
    GameObject* g = Object::Instantiate(*prefab);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(calls->Has("Prefabs/Tile:Awake"));
    // The cached template serves the instantiation within the call.
    EXPECT_TRUE(Assets::InstantiateAsync("Prefabs/Tile").IsDone());
}

} // namespace
