/*
 * Exercises a typed reference to a prefab, held as a guid, that can instantiate the prefab or load
 * it as an inactive template and hands back the wanted component through an async handle. The
 * fixture registers small builder functions under three guids, and the tests start operations,
 * advance frames with Step or wait on the handle, then inspect the result, the load count and the
 * scene. Instances are given back through ReleaseComponentInstance, while a loaded template
 * belongs to the reference and its copies. Asset validation and the JSON form are covered as well.
 */
#include "framework/toolkit/ComponentReference.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/serial/JsonSerializer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using framework::ComponentReference;

namespace {

// Counts wake-ups in a static shared by its instances, so a test can tell that none woke without
// holding a pointer to each.
class Manager : public Behaviour {
public:
    static inline int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};
// Inherits Awake, so its wake-ups add to Manager's counter too.
class SoundManager : public Manager {};
// Marks objects built from a prefab, so tests can find them even when there is no Manager on them.
class Other : public Behaviour {};

const char* kManagerGuid = "8d1f0c2a4b6e4f0e9a3c5d7e9f1a2b3c";
const char* kPlainGuid = "0a9b8c7d6e5f40312233445566778899";
const char* kDerivedGuid = "f00dfeedf00dfeedf00dfeedf00dfeed";

// The asset and scene registries are static state that outlives a test. Assets are reset on the
// way in and out, and scenes are cleared on the way out, so neither a registration nor a load
// count reaches the next test.
class ComponentReferenceTest : public testing_support::EngineFixture {
protected:
    ComponentReferenceTest() {
        AssetRegistry::ResetForTests();
        // A builder creates its object under the parent it is given and returns the root, on which
        // the reference then looks for the component.
        AssetRegistry::RegisterPrefab(kManagerGuid, [](Transform* parent) {
            GameObject* g = GameObject::Create("Manager", parent);
            // Added ahead of Manager, so the lookup has to go by type and cannot just take the
            // first component added.
            g->AddComponent<Other>();
            g->AddComponent<Manager>();
            return g;
        });
        AssetRegistry::RegisterPrefab(kPlainGuid, [](Transform* parent) {
            GameObject* g = GameObject::Create("Plain", parent);
            g->AddComponent<Other>();
            return g;
        });
        AssetRegistry::RegisterPrefab(kDerivedGuid, [](Transform* parent) {
            GameObject* g = GameObject::Create("Sound", parent);
            g->AddComponent<SoundManager>();
            return g;
        });
    }
    ~ComponentReferenceTest() override {
        AssetRegistry::ResetForTests();
        SceneRegistry::Clear();
    }
    // The counter is static and would otherwise carry over wake-ups from earlier tests.
    void SetUp() override { Manager::awakened = 0; }
};

TEST_F(ComponentReferenceTest, InstantiationCompletesWithTheComponentOfTheNewObject) {
    GameObject* context = GameObject::Create("Context");
    context->GetTransform().SetPosition({5, 0, 0});
    const ComponentReference<Manager> reference(kManagerGuid);
    // The prefab's object sits at its own origin, so being placed relative to the parent puts it
    // at (5, 0, 0) in the world.
    auto handle = reference.InstantiateComponentAsync(&context->GetTransform(), false);
    EXPECT_FALSE(handle.IsDone());                     // a first load takes a frame
    Ref<Manager> manager = handle.WaitForCompletion(); // waits for both steps, within the call
    ASSERT_TRUE(manager);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.OperationException(), nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "Manager");
    EXPECT_EQ(manager->GetTransform().Parent(), &context->GetTransform());
    EXPECT_EQ(manager->GetTransform().Position(), Vector3(5, 0, 0)); // placed in the parent's space
    EXPECT_TRUE(manager->IsAwake());

    // A derived component counts as a T too; a loaded template completes within the call.
    auto again = reference.InstantiateComponentAsync();
    // No Step comes before this check: the first operation has already loaded the template for
    // this guid.
    ASSERT_TRUE(again.IsDone());
    EXPECT_TRUE(again.Result());
    const ComponentReference<Manager> derived(kDerivedGuid);
    auto sound = derived.InstantiateComponentAsync();
    // This guid has not been loaded yet in the test, so the operation needs a frame of its own.
    Step();
    ASSERT_TRUE(sound.IsDone());
    EXPECT_NE(dynamic_cast<SoundManager*>(sound.Result().Get()), nullptr);
}

// A missing component is not a failure of the operation. The status is Succeeded with an empty
// result, so callers must test the result as well as the status.
TEST_F(ComponentReferenceTest, ATemplateWithoutTheComponentCompletesWithNoneAndLeavesTheInstance) {
    const ComponentReference<Manager> reference(kPlainGuid);
    auto handle = reference.InstantiateComponentAsync();
    Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(handle.Result());
    EXPECT_NE(Object::FindFirstObjectByType<Other>(), nullptr); // the object stays in the scene
}

TEST_F(ComponentReferenceTest, ReleasingDestroysTheInstanceAndGivesBackItsLoad) {
    const ComponentReference<Manager> reference(kManagerGuid);
    auto handle = reference.InstantiateComponentAsync();
    Ref<Manager> manager = handle.WaitForCompletion();
    // Watches the object separately from the component, since a Ref turns false once its target is
    // destroyed.
    Ref<GameObject> object(&manager->GetGameObject());
    ASSERT_EQ(Assets::ReferenceCount(kManagerGuid), 1);
    ScopedLogCapture log;

    reference.ReleaseComponentInstance(handle);
    EXPECT_FALSE(handle.IsValid());
    // The handle becomes invalid at once, but the object is checked only after a frame has passed.
    Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(Assets::ReferenceCount(kManagerGuid), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // The first release invalidated this handle, so a second one is refused rather than lowering
    // the load count again.
    EXPECT_THROW(reference.ReleaseComponentInstance(handle), InvalidOperationError);
}

TEST_F(ComponentReferenceTest, ReleasingAfterTheComponentIsGoneOnlyReleasesTheHandle) {
    const ComponentReference<Manager> reference(kManagerGuid);
    auto handle = reference.InstantiateComponentAsync();
    Ref<Manager> manager = handle.WaitForCompletion();
    // Destroys the object behind the handle's back, so the later release has no instance left to
    // destroy and must cope without logging an error.
    Object::Destroy(&manager->GetGameObject());
    Step();
    // The handle itself is still valid here, and only the component it refers to has gone.
    ASSERT_FALSE(handle.Result());
    ScopedLogCapture log;
    reference.ReleaseComponentInstance(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ComponentReferenceTest, AnUnknownOrEmptyReferenceFailsTheOperationAndBuildsNothing) {
    ScopedLogCapture log;
    // Two ways of starting times two bad guids makes four failed operations, the least number of
    // errors expected after the loop.
    for (const bool load : {false, true}) {
        for (const char* guid : {"", "no-such-guid"}) {
            SCOPED_TRACE(std::string(load ? "load " : "instantiate ") + guid);
            const ComponentReference<Manager> reference(guid);
            // Key validity only asks whether there is text. The unregistered guid counts as valid
            // here and fails later, in the operation.
            EXPECT_EQ(reference.RuntimeKeyIsValid(), guid[0] != 0);
            auto handle = load ? reference.LoadComponentAsync() : reference.InstantiateComponentAsync();
            Step();
            ASSERT_TRUE(handle.IsDone());
            EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
            EXPECT_FALSE(handle.Result());
        }
    }
    EXPECT_GE(log.Count(LogType::Error), 4);
    // Passing true includes inactive objects, so a template built by mistake would be found too.
    EXPECT_EQ(Object::FindFirstObjectByType<Other>(true), nullptr);
}

TEST_F(ComponentReferenceTest, LoadingBuildsTheTemplateInactiveAndCompletesWithItsComponent) {
    const ComponentReference<Manager> reference(kManagerGuid);
    auto handle = reference.LoadComponentAsync();
    EXPECT_FALSE(handle.IsDone()); // a first load takes a frame
    Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    Ref<Manager> manager = handle.Result();
    ASSERT_TRUE(manager);
    GameObject& loaded = manager->GetGameObject();
    EXPECT_EQ(loaded.Name(), "Manager");
    // Staying inactive is what keeps Awake from running on the template.
    EXPECT_FALSE(loaded.ActiveSelf());
    EXPECT_FALSE(manager->IsAwake());
    // Gives extra frames in which a wrongly active template would have had the chance to wake.
    Step(2);
    EXPECT_EQ(Manager::awakened, 0) << "a loaded template never wakes";
    EXPECT_EQ(Object::FindFirstObjectByType<Manager>(), nullptr); // not a live object of the scene
    EXPECT_EQ(Assets::ReferenceCount(kManagerGuid), 1);

    // Later loads, also through a copy, hand back the same template within the call.
    const ComponentReference<Manager> copy = reference;
    auto again = copy.LoadComponentAsync();
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result().Get(), manager.Get());
    // Gives back the second load, so that the count can reach zero once the first handle is
    // released as well.
    Assets::Release(again);

    // Releasing the load keeps the reference's template; a release as an instance touches only the handle.
    reference.ReleaseComponentInstance(handle);
    Step();
    EXPECT_EQ(Assets::ReferenceCount(kManagerGuid), 0);
    // The load count is zero, yet the component lives on, because the template is held by the
    // reference and not by the handle.
    EXPECT_TRUE(manager);

    // A derived component counts as a T too.
    const ComponentReference<Manager> derived(kDerivedGuid);
    Ref<Manager> sound = derived.LoadComponentAsync().WaitForCompletion();
    EXPECT_NE(dynamic_cast<SoundManager*>(sound.Get()), nullptr);
}

// The template is shared by the copies of a reference and destroyed with the last of them. Neither
// unloading a scene nor dropping one copy may take it away earlier.
TEST_F(ComponentReferenceTest, TheLoadedTemplateGoesWithTheLastCopyOfItsReference) {
    SceneRegistry::Register("Stage", [](Scene&) {});
    Scene* stage = SceneManager::CreateScene("Stage");
    ASSERT_NE(stage, nullptr);
    // Makes this the scene in which new objects would normally be placed, so that unloading it
    // puts the template to the test.
    SceneManager::SetActiveScene(*stage);
    Ref<Manager> manager;
    {
        // Both references live in this inner scope. Leaving it drops the last holders while the
        // Ref outside keeps watching the component.
        const ComponentReference<Manager> reference(kManagerGuid);
        ComponentReference<Manager> copy = reference;
        manager = reference.LoadComponentAsync().WaitForCompletion();
        ASSERT_TRUE(manager);
        // The template outlives the scene that was active when it was built.
        ASSERT_TRUE(SceneManager::UnloadScene(*stage));
        Step();
        EXPECT_TRUE(manager);
        { const ComponentReference<Manager> moved = std::move(copy); }
        Step();
        EXPECT_TRUE(manager) << "another copy still holds it";
        // A move copies, so the moved-from reference still loads (the same template).
        EXPECT_EQ(copy.LoadComponentAsync().WaitForCompletion().Get(), manager.Get());
    }
    // The destruction that the last copy starts is checked after a frame, as with released
    // instances.
    Step();
    EXPECT_FALSE(manager);
}

// As with instantiation, a missing component gives success with an empty result, and the object
// built for it still exists as an inactive template.
TEST_F(ComponentReferenceTest, LoadingATemplateWithoutTheComponentCompletesWithNone) {
    const ComponentReference<Manager> reference(kPlainGuid);
    auto handle = reference.LoadComponentAsync();
    Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(handle.Result());
    EXPECT_EQ(Object::FindFirstObjectByType<Other>(), nullptr); // built, but not live
    // Only the search that includes inactive objects finds it, which shows that the builder did
    // run.
    EXPECT_NE(Object::FindFirstObjectByType<Other>(true), nullptr);
}

TEST_F(ComponentReferenceTest, OnlyObjectsCarryingTheComponentAreValidAssets) {
    const ComponentReference<Manager> reference(kManagerGuid);
    GameObject* withManager = GameObject::Create("WithManager");
    Manager* component = withManager->AddComponent<Manager>();
    GameObject* without = GameObject::Create("Without");
    without->AddComponent<Other>();
    Material material(Shader::Find("Engine/Lit"));
    EXPECT_TRUE(reference.ValidateAsset(withManager));
    EXPECT_FALSE(reference.ValidateAsset(without));
    EXPECT_FALSE(reference.ValidateAsset(component)); // a component, not a template object
    EXPECT_FALSE(reference.ValidateAsset(&material));
    // The cast selects the overload for objects, since ValidateAsset also accepts text.
    EXPECT_FALSE(reference.ValidateAsset(static_cast<const Object*>(nullptr)));
    // Text is refused here even though the path names a prefab, as a path alone does not show
    // which components the object carries.
    EXPECT_FALSE(reference.ValidateAsset(std::string_view("Assets/Managers/Manager.prefab")));
}

// One VisitFields template serves both writing and reading, and the name it passes is the key in
// the JSON.
struct ManagerSettings {
    std::vector<ComponentReference<Manager>> _managers;
    template <class V> void VisitFields(V& v) { v.Field("_managers", _managers); }
};

TEST_F(ComponentReferenceTest, IsStoredAsItsGuidText) {
    ManagerSettings settings;
    settings._managers.emplace_back(kManagerGuid);
    // A default-constructed reference has no guid and is written as an empty string, so the list
    // keeps its length and order.
    settings._managers.emplace_back();
    const std::string text = JsonSerializer::ToJson(settings);
    EXPECT_EQ(text, std::string(R"({"_managers":[")") + kManagerGuid + R"(",""]})");
    // Null and the empty string both read back as a reference without a valid key, and neither
    // entry is skipped.
    const auto back = JsonSerializer::FromJson<ManagerSettings>(std::string(R"({"_managers":[")") +
                                                                kManagerGuid + R"(",null,""]})");
    ASSERT_EQ(back._managers.size(), 3u);
    EXPECT_EQ(back._managers[0].AssetGUID(), kManagerGuid);
    EXPECT_FALSE(back._managers[1].RuntimeKeyIsValid());
    EXPECT_FALSE(back._managers[2].RuntimeKeyIsValid());
    ManagerSettings out;
    // A number cannot stand for a guid, so the whole parse reports false rather than leaving an
    // empty reference in the list.
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"_managers":[7]})", out));
}

} // namespace
