#pragma once
// A headless engine for the boot's tests: the SDK fixture's clean platform and data folder, a
// fixed 1080x1920 screen, the boot's templates and scenes registered, and project settings made
// in the test (or read from the shipped file).

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "framework/core/BootScenes.h"
#include "framework/core/Context.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ProjectSettings.h"
#include "tests/framework/core/SdkFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace boot_testing {

class BootFixture : public sdk_testing::SdkFixture {
protected:
    explicit BootFixture(int width = 1080, int height = 1920)
        : _screen(std::make_unique<engine::FixedScreen>(width, height)) {
        engine::Screen::SetProvider(_screen.get());
        framework::ProjectSettings::SetInstanceForTests(nullptr);
        framework::PlatformServices::ResetForTests();
        engine::SceneRegistry::Clear();
        framework::RegisterBootScenes();
    }
    ~BootFixture() override {
        framework::ProjectSettings::SetInstanceForTests(nullptr);
        framework::PlatformServices::ResetForTests();
        engine::SceneRegistry::Clear();
        engine::Screen::SetProvider(nullptr);
    }

    // The shipped manager list, in its order.
    static std::vector<std::string> AllManagers() {
        using T = framework::ManagerTemplates;
        return {std::string(T::CloudAppManager),       std::string(T::RemoteConfig),
                std::string(T::AnalyticsRemoteConfig), std::string(T::NetworkManager),
                std::string(T::PerformanceMonitor),    std::string(T::MediationManager),
                std::string(T::SceneManager),          std::string(T::SimpleAudioManager)};
    }

    // The shipped file with its manager list cut to the framework's own templates, as a
    // framework-only boot can build it (the shipped list also names the game's managers).
    static std::shared_ptr<framework::ProjectSettings> ShippedWithFrameworkManagers() {
        framework::ProjectSettings::SetInstanceForTests(nullptr);
        auto shipped = framework::ProjectSettings::Instance();
        if (!shipped) return nullptr;
        auto settings = std::make_shared<framework::ProjectSettings>(*shipped);
        settings->managerSettings = framework::ProjectSettings::Create(AllManagers()).managerSettings;
        return settings;
    }

    static std::shared_ptr<framework::ProjectSettings> MakeSettings(std::vector<std::string> managers,
                                                                    std::optional<std::string> splash,
                                                                    std::optional<std::string> startup) {
        auto settings =
            std::make_shared<framework::ProjectSettings>(framework::ProjectSettings::Create(managers));
        settings->splashScene = std::move(splash);
        settings->startupScene = std::move(startup);
        settings->attributionAppToken = "test-app-token"; // the attribution stand-in needs one
        return settings;
    }
    static void Use(std::shared_ptr<const framework::ProjectSettings> settings) {
        framework::ProjectSettings::SetInstanceForTests(std::move(settings));
    }

    // The system scene's objects; the context's start-up runs in this call.
    framework::GameSystemScene& Boot() { return framework::CreateSystemScene(); }
    static framework::Context* Published() { return framework::Context::Published(); }

    static bool IsSceneOpen(std::string_view name) {
        return engine::SceneManager::GetSceneByName(name) != nullptr;
    }
    static std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().Name(); }

    // Log lines (any type) that start with the text.
    int CountLogStartingWith(std::string_view prefix) const {
        int n = 0;
        for (const auto& e : log.Entries()) {
            if (e.Message.rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }

private:
    std::unique_ptr<engine::FixedScreen> _screen;
};

} // namespace boot_testing
