// A content scene's canvas set-up and its environment light: the event system made once, the
// shared interface camera taking over, and the sky set once the scene is active.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseUISetting.h"
#include "framework/core/EnvLightReload.h"
#include "framework/core/SceneManager.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::BaseUISetting;

class SceneUiSetupTest : public boot_testing::BootFixture {
protected:
    // A canvas with the set-up on it, and optionally a camera of its own.
    engine::Canvas* MakeCanvas(bool ownCamera) {
        auto* object = engine::CreateUIObject("Canvas");
        // The object stays inactive until the canvas has its mode and camera, so the set-up first
        // runs on a finished canvas when SetActive(true) is called.
        object->SetActive(false);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetMode(engine::RenderMode::ScreenCamera);
        if (ownCamera) {
            auto* camera = engine::GameObject::Create("PreviewCamera");
            // Held as a Ref rather than a raw pointer, so that a test can ask for the camera after
            // its destruction and get null.
            preview = engine::Ref<engine::GameObject>(camera);
            canvas->SetWorldCamera(camera->AddComponent<engine::Camera>());
        }
        object->AddComponent<BaseUISetting>();
        object->SetActive(true);
        return canvas;
    }
    static engine::Camera* MakeSharedCamera() {
        auto* object = engine::GameObject::Create("UICamera");
        // The set-up finds the shared camera by this tag; a camera without it, like PreviewCamera,
        // is not taken as shared.
        object->SetTag(std::string(BaseUISetting::UICameraTag));
        return object->AddComponent<engine::Camera>();
    }
    engine::Ref<engine::GameObject> preview;
    static int EventSystems() {
        return static_cast<int>(engine::Object::FindObjectsByType<engine::EventSystem>().size());
    }
};

TEST_F(SceneUiSetupTest, TheEventSystemIsMadeOnceForAllCanvases) {
    MakeCanvas(false);
    ASSERT_NE(engine::EventSystem::Current(), nullptr);
    EXPECT_EQ(engine::EventSystem::Current()->GetGameObject().Name(), BaseUISetting::EventSystemName);
    MakeCanvas(false);
    EXPECT_EQ(EventSystems(), 1);
}

TEST_F(SceneUiSetupTest, ASharedCameraReplacesTheCanvassOwnWhichIsDestroyed) {
    // The shared camera has to exist before the canvas is activated, because the set-up swaps
    // cameras at that moment, with no frame in between.
    auto* shared = MakeSharedCamera();
    auto* canvas = MakeCanvas(true);
    EXPECT_EQ(canvas->WorldCamera(), shared);
    // The canvas changes camera at once, but the old camera's object is checked only after a
    // frame, when a deferred destruction has been carried out.
    Step();
    EXPECT_EQ(preview.Get(), nullptr);
}

TEST_F(SceneUiSetupTest, TheSharedCameraItselfAndNoSharedCameraLeaveTheCanvasAlone) {
    auto* own = MakeCanvas(true);
    EXPECT_NE(own->WorldCamera(), nullptr); // no tagged camera anywhere: kept
    auto* shared = MakeSharedCamera();
    auto* object = engine::CreateUIObject("Canvas2");
    object->SetActive(false);
    auto* canvas = object->AddComponent<engine::Canvas>();
    // This canvas already holds the shared camera, so treating it as the canvas's own would
    // destroy the shared one itself. The frame that follows gives such a destruction time to show.
    canvas->SetWorldCamera(shared);
    object->AddComponent<BaseUISetting>();
    object->SetActive(true);
    Step();
    EXPECT_EQ(canvas->WorldCamera(), shared);
    EXPECT_NE(own->WorldCamera(), nullptr);
}

TEST_F(SceneUiSetupTest, ACanvasWithoutACameraGetsTheSharedOne) {
    auto* shared = MakeSharedCamera();
    auto* canvas = MakeCanvas(false);
    EXPECT_EQ(canvas->WorldCamera(), shared);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SceneUiSetupTest, EnvLightReloadRefreshesThenSetsTheSkyOnceItsSceneIsActive) {
    engine::SceneRegistry::Register("Lit", [](engine::Scene&) { engine::GameObject::Create("LitRoot"); });
    Use(MakeSettings({std::string(framework::ManagerTemplates::SceneManager)}, std::nullopt, std::nullopt));
    engine::GameObject::Create("System")->AddComponent<framework::Context>();
    auto* scenes = Published()->SceneManager();
    // False leaves the scene loaded but not active, which the first half of the test depends on.
    auto add = scenes->AddScene("Lit", false);
    ASSERT_TRUE(RunUntilDone(add, 5));
    // The material lives on this test's stack and the render settings refer to it by address, so
    // the sky is set back to null at the end.
    engine::Material sky(&engine::Shader::Register("Test/Sky", engine::ShaderHint::Skybox));
    auto roots = engine::SceneManager::GetSceneByName("Lit")->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    auto* root = roots[0];
    auto* reload = root->AddComponent<framework::EnvLightReload>();
    reload->skyBoxMaterial = &sky;
    const int before = engine::Lighting::UpdateEnvironmentCount();
    // Five frames pass with the scene open but inactive: the component waits, neither refreshing
    // the environment nor touching the sky.
    Step(5);
    EXPECT_EQ(engine::Lighting::UpdateEnvironmentCount(), before); // not active yet
    EXPECT_NE(engine::RenderSettings::Skybox(), &sky);
    // Activation ends the wait: the component refreshes once, not once per frame, and then puts
    // its material in place.
    engine::SceneManager::SetActiveScene(*engine::SceneManager::GetSceneByName("Lit"));
    Step(2);
    EXPECT_EQ(engine::Lighting::UpdateEnvironmentCount(), before + 1);
    EXPECT_EQ(engine::RenderSettings::Skybox(), &sky);
    engine::RenderSettings::SetSkybox(nullptr);
}

} // namespace
