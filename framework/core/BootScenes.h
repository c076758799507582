#pragma once
// The framework's boot: the project settings asset, the manager templates, and the scenes of
// the road from the system scene to the start-up scene (company logo, splash video, privacy
// agreement, and the start-up scene's stand-in).
//
//   framework::RegisterBootScenes();                      // once, before the first frame
//   auto& boot = framework::CreateSystemScene();          // in the system scene
//   boot.OnInitialize().Add([] { ... });                  // optional: after the context is up

#include <string_view>

namespace framework {

class GameSystemScene;

struct BootSceneNames {
    static constexpr std::string_view CompanyLogo = "CompanyLogo";
    static constexpr std::string_view SplashVideo = "SplashVideo";
    static constexpr std::string_view PrivacyAgreement = "PrivacyAgreement";
    static constexpr std::string_view Startup = "Startup";
};

// Manager template addresses, as the project settings list them.
struct ManagerTemplates {
    static constexpr std::string_view CloudAppManager = "CloudAppManager";
    static constexpr std::string_view RemoteConfig = "RemoteConfig";
    static constexpr std::string_view AnalyticsRemoteConfig = "AnalyticsRemoteConfig";
    static constexpr std::string_view NetworkManager = "NetworkManager";
    static constexpr std::string_view PerformanceMonitor = "PerformanceMonitor";
    static constexpr std::string_view MediationManager = "MediationManager";
    static constexpr std::string_view SceneManager = "SceneManager";
    static constexpr std::string_view SimpleAudioManager = "SimpleAudioManager";
};

// The logo's sound, synthesised.
inline constexpr std::string_view LogoSoundAddress = "FrameworkLogoChime";

// Registers the settings asset, the manager templates, the logo sound and the boot scenes.
void RegisterBootScenes();
void RegisterManagerTemplates();
void RegisterCompanyLogoScene();
void RegisterPrivacyAgreementScene();
void RegisterSplashVideoScene();
void RegisterStartupStandInScene();

// Builds the system scene's objects in the active scene: the dummy camera, then the context
// (whose start-up runs in this call) with the boot sequence beside it.
GameSystemScene& CreateSystemScene();

} // namespace framework
