/*
 * Checks a component that switches off or destroys its object once the active scene is no longer
 * the object's own. The fixture registers a builder for each scene name; creating a scene runs it
 * and records the new object, and the tests then change the active scene and step physics.
 */
#include "framework/widgets/AutoInactive.h"
#include "engine/core/Scene.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::AutoInactive;

namespace {

// Scenes "Menu" and "Stage", each with one object carrying the component.
class AutoInactiveTest : public widget_testing::WidgetFixture {
protected:
    AutoInactiveTest() {
        SceneRegistry::Clear();
        for (const char* name : {"Menu", "Stage"}) {
            // The builder reads the destroy flag when it runs, so a test must set the flag before
            // creating the scene.
            SceneRegistry::Register(name, [this, name](Scene&) {
                auto* object = GameObject::Create(std::string(name) + "Object");
                object->AddComponent<AutoInactive>()->_destroy = destroy;
                built.emplace_back(object);
            });
        }
    }
    // The registered builders capture this fixture, so they must not outlive it.
    ~AutoInactiveTest() override { SceneRegistry::Clear(); }

    // Enough frames for at least one physics step.
    void StepPhysics() { Step(3); }

    bool destroy = false;
    // Objects in creation order. An entry tests false once its object has been destroyed.
    std::vector<Ref<GameObject>> built;
};

TEST_F(AutoInactiveTest, AnObjectStaysOnWhileItsSceneIsActiveAndGoesOffAtTheNextPhysicsStepAfter) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case c : {Case{"switched off", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        // Makes index 0 the Menu object and index 1 the Stage object again in the second round.
        built.clear();
        destroy = c.destroy;
        Scene* menu = SceneManager::CreateScene("Menu");
        ASSERT_NE(menu, nullptr);
        SceneManager::SetActiveScene(*menu);
        StepPhysics();
        ASSERT_TRUE(built[0]);
        EXPECT_TRUE(built[0]->ActiveSelf());

        Scene* stage = SceneManager::CreateScene("Stage");
        SceneManager::SetActiveScene(*stage);
        StepPhysics();
        EXPECT_TRUE(built[1] && built[1]->ActiveSelf()); // its own scene is active
        if (c.destroy) {
            EXPECT_FALSE(built[0]);
        } else {
            ASSERT_TRUE(built[0]);
            EXPECT_FALSE(built[0]->ActiveSelf());
        }
        SceneManager::UnloadScene(*stage);
        SceneManager::UnloadScene(*menu);
    }
}

TEST_F(AutoInactiveTest, TwoScenesWithTheSameNameCountAsTheSameScene) {
    Scene* first = SceneManager::CreateScene("Menu");
    Scene* second = SceneManager::CreateScene("Menu");
    // The scenes are two distinct objects, and only the first is made active. The second scene's
    // object stays on as well, so the match goes by name and not by identity.
    ASSERT_NE(first, second);
    SceneManager::SetActiveScene(*first);
    StepPhysics();
    EXPECT_TRUE(built[0]->ActiveSelf());
    EXPECT_TRUE(built[1]->ActiveSelf());

    // Switched on again by something else, it is checked again.
    Scene* stage = SceneManager::CreateScene("Stage");
    SceneManager::SetActiveScene(*stage);
    StepPhysics();
    EXPECT_FALSE(built[0]->ActiveSelf());
    // The check is not a one-time event: with Stage still active, the object goes off again.
    built[0]->SetActive(true);
    StepPhysics();
    EXPECT_FALSE(built[0]->ActiveSelf());
}

} // namespace
