/*
 * Registers what the boot needs under fixed names and builds the system scene. The scene builders
 * here are lambdas handed to the scene registry, while CreateSystemScene creates its objects
 * directly in the active scene. RegisterBootScenes has to run first, because adding the Context
 * starts the framework, and that start-up fails without the project settings.
 */
#include "framework/core/BootScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/VideoClip.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/Camera.h"
#include "framework/core/AnalyticsTracker.h"
#include "framework/core/Context.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SplashLogoScene.h"
#include "framework/core/StartupSceneStandIn.h"

#include <string>

namespace framework {

void RegisterBootScenes() {
    ProjectSettings::Register();
    AnalyticsTracker::RegisterSettingsObject();
    RegisterManagerTemplates();
    RegisterCompanyLogoScene();
    RegisterPrivacyAgreementScene();
    RegisterSplashVideoScene();
    RegisterStartupStandInScene();
}

void RegisterSplashVideoScene() {
    engine::SceneRegistry::Register(std::string(BootSceneNames::SplashVideo), [](engine::Scene&) {
        // The player is given the clip's address, so the clip is static: a local one would be gone
        // when the builder returns.
        static const engine::platform::VideoClip clip{"FrameworkSplash", 2.0, ""};
        auto* root = engine::GameObject::Create("SplashVideo");
        auto* camera = engine::GameObject::Create("SplashCamera", &root->GetTransform());
        camera->AddComponent<engine::Camera>();
        auto* player = root->AddComponent<engine::platform::VideoPlayer>();
        player->SetClip(&clip);
        player->SetPlayOnStart(true);
        auto* splash = root->AddComponent<SplashLogoScene>();
        splash->_videoPlayer = engine::Ref<engine::platform::VideoPlayer>(player);
    });
}

void RegisterStartupStandInScene() {
    engine::SceneRegistry::Register(std::string(BootSceneNames::Startup), [](engine::Scene&) {
        auto* root = engine::GameObject::Create("Startup");
        root->AddComponent<StartupSceneStandIn>();
    });
}

GameSystemScene& CreateSystemScene() {
    auto* camera = engine::GameObject::Create("SystemCamera");
    camera->AddComponent<engine::Camera>();
    auto* system = engine::GameObject::Create("GameSystem");
    // Adding the Context runs its start-up before this call returns, so GameSystemScene joins an
    // object whose context has already started, or has failed and asked the application to quit.
    system->AddComponent<Context>();
    return *system->AddComponent<GameSystemScene>();
}

} // namespace framework
