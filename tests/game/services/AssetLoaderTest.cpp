/*
 * Exercises the asset loader against a registry that holds one prefab, Thing, and one data asset,
 * Tuning, both made by code. The fixture resets the shared registry before registering them and
 * again when it is destroyed, so what one test registers does not reach the next. Asynchronous
 * calls return tasks that finish while the application's frames run, so the tests run frames until
 * a task is complete before they read its result or status. Synchronous calls are checked as soon
 * as they return.
 */
#include "game/services/AssetLoader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Speed tells an asset built by the fixture's factory, which sets 7, from a default one, which has
// 0.
struct Tuning {
    int Speed = 0;
    template <class V> void Fields(V& v) { v.Field("Speed", Speed); }
};

class AssetLoaderTest : public services_test::ServicesFixture {
protected:
    AssetLoaderTest() {
        engine::AssetRegistry::ResetForTests();
        engine::AssetRegistry::RegisterPrefab(
            "Thing", [](engine::Transform* parent) { return engine::GameObject::Create("Thing", parent); });
        engine::AssetRegistry::RegisterDataAssetFactory<Tuning>("Tuning", [] {
            auto t = std::make_shared<Tuning>();
            t->Speed = 7;
            return std::shared_ptr<const Tuning>(t);
        });
    }
    ~AssetLoaderTest() override { engine::AssetRegistry::ResetForTests(); }
};

TEST_F(AssetLoaderTest, AsynchronousInstancesGoUnderTheParentOrTheRoot) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    auto under = AssetLoader::InstantiateAsync("Thing", {}, &parent->GetTransform());
    auto root = AssetLoader::InstantiateAsync("Thing", {}, nullptr);
    ASSERT_TRUE(App().RunUntil([&] { return under.IsCompleted() && root.IsCompleted(); }, 5));
    EXPECT_EQ(under.GetResult()->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(root.GetResult()->GetTransform().Parent(), nullptr);
}

TEST_F(AssetLoaderTest, AFailedOrCancelledInstantiationEndsItsTask) {
    auto unknown = AssetLoader::InstantiateAsync("Nothing", {}, nullptr);
    engine::CancellationTokenSource cts;
    // The latency keeps this load pending, so the cancellation below arrives while it is still
    // under way.
    engine::AssetRegistry::SetLatencyFrames("Thing", 5);
    auto cancelled = AssetLoader::InstantiateAsync("Thing", cts.Token(), nullptr);
    cts.Cancel();
    ASSERT_TRUE(App().RunUntil([&] { return unknown.IsCompleted() && cancelled.IsCompleted(); }, 5));
    EXPECT_EQ(unknown.Status(), engine::TaskStatus::Faulted);
    EXPECT_EQ(cancelled.Status(), engine::TaskStatus::Canceled);
}

TEST_F(AssetLoaderTest, SynchronousInstancesAreMadeWithinTheCall) {
    engine::GameObject* go = AssetLoader::Instantiate("Thing");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Thing");
    const auto before = engine::Object::FindObjectsByType<engine::Transform>(true).size();
    EXPECT_EQ(AssetLoader::Instantiate("Nothing"), nullptr);
    EXPECT_EQ(engine::Object::FindObjectsByType<engine::Transform>(true).size(),
              before); // nothing left behind
    // The generic form: none without the component, and the instance stays.
    EXPECT_EQ(AssetLoader::Instantiate<engine::Camera>("Thing"), nullptr);
    // The extra transform belongs to the Thing that had no Camera. The caller got null, so it
    // holds no pointer through which to release that instance.
    EXPECT_EQ(engine::Object::FindObjectsByType<engine::Transform>(true).size(), before + 1);
    EXPECT_NE(AssetLoader::Instantiate<engine::Transform>("Thing"), nullptr);
}

TEST_F(AssetLoaderTest, LoadsReleaseTheirHandleOnlyWhenAsked) {
    auto kept = AssetLoader::LoadAssetAsync<Tuning>("Tuning", {}, false);
    ASSERT_TRUE(App().RunUntil([&] { return kept.IsCompleted(); }, 5));
    EXPECT_EQ(kept.GetResult()->Speed, 7);
    EXPECT_EQ(engine::Assets::ReferenceCount("Tuning"), 1);
    // The count goes 1, 1, 2: the kept load holds one reference, this load gives its own back, and
    // the synchronous load further down keeps another.
    auto released = AssetLoader::LoadAssetAsync<Tuning>("Tuning", {}, true);
    ASSERT_TRUE(App().RunUntil([&] { return released.IsCompleted(); }, 5));
    EXPECT_EQ(engine::Assets::ReferenceCount("Tuning"), 1); // its own reference went back
    EXPECT_EQ(released.GetResult()->Speed, 7);              // and the asset stays usable
    EXPECT_EQ(AssetLoader::LoadAsset<Tuning>("Tuning")->Speed, 7);
    EXPECT_EQ(engine::Assets::ReferenceCount("Tuning"), 2);
    EXPECT_EQ(AssetLoader::LoadAsset<Tuning>("Nothing"), nullptr);
}

TEST_F(AssetLoaderTest, ACancelledLoadYieldsNoAssetWhateverAutoReleaseSays) {
    for (bool autoRelease : {false, true}) {
        // Each round has its own address, so the second load cannot meet an asset or reference
        // left by the first.
        const std::string address = autoRelease ? "SlowReleased" : "SlowKept";
        engine::AssetRegistry::RegisterDataAssetFactory<Tuning>(
            address, [] { return std::make_shared<const Tuning>(); });
        engine::AssetRegistry::SetLatencyFrames(address, 3);
        engine::CancellationTokenSource cts;
        auto t = AssetLoader::LoadAssetAsync<Tuning>(address, cts.Token(), autoRelease);
        // One frame of the three passes, which puts the cancellation in the middle of the load.
        Step();
        cts.Cancel();
        ASSERT_TRUE(App().RunUntil([&] { return t.IsCompleted(); }, 5));
        EXPECT_EQ(t.Status(), engine::TaskStatus::Canceled) << autoRelease;
    }
}

TEST_F(AssetLoaderTest, ReleasingAnInstanceDestroysIt) {
    engine::GameObject* go = AssetLoader::Instantiate("Thing");
    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    // The step gives the destruction a frame to take effect.
    engine::Ref<engine::GameObject> ref(go);
    AssetLoader::ReleaseInstance(go);
    Step();
    EXPECT_FALSE(ref);
    AssetLoader::ReleaseInstance(engine::GameObject::Create("NotMine")); // ignored
}

} // namespace
