// The manager templates the project settings list, each an object with its manager.

#include "framework/core/ManagerTemplates.h"
#include "engine/audio/AudioMixer.h"
#include "framework/core/BootScenes.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SdkManagerHosts.h"
#include "framework/core/SimpleAudioManager.h"

namespace framework {

// This only records how to build each template, so the order here has no effect on build order;
// the settings list decides that. It has to run before the context builds its managers.
void RegisterManagerTemplates() {
    RegisterManagerTemplate<CloudAppManagerHost>(ManagerTemplates::CloudAppManager);
    RegisterManagerTemplate<RemoteConfigHost>(ManagerTemplates::RemoteConfig);
    RegisterManagerTemplate<AnalyticsRemoteConfigHost>(ManagerTemplates::AnalyticsRemoteConfig);
    RegisterManagerTemplate<NetworkManagerHost>(ManagerTemplates::NetworkManager);
    RegisterManagerTemplate<PerformanceMonitorHost>(ManagerTemplates::PerformanceMonitor);
    // MediationManager is a plain class, not a component, so its host is what goes on the object.
    RegisterManagerTemplate<MediationManagerHost>(ManagerTemplates::MediationManager);
    RegisterManagerTemplate<SceneManager>(ManagerTemplates::SceneManager);
    // The mixer is set as soon as the component is added, so Initialize already finds it.
    RegisterManagerTemplate<SimpleAudioManager>(
        ManagerTemplates::SimpleAudioManager,
        [](SimpleAudioManager& manager) { manager.SetMixer(engine::AudioMixer::CreateDefault()); });
}

} // namespace framework
