// The manager templates the project settings list, each an object with its manager.

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "framework/core/BootScenes.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SdkManagerHosts.h"
#include "framework/core/SimpleAudioManager.h"

#include <string>

namespace framework {

namespace {

template <class Manager> void RegisterManager(std::string_view address) {
    const std::string name(address);
    engine::AssetRegistry::RegisterPrefab(name, [name](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(name, parent);
        object->AddComponent<Manager>();
        return object;
    });
}

} // namespace

void RegisterManagerTemplates() {
    RegisterManager<CloudAppManagerHost>(ManagerTemplates::CloudAppManager);
    RegisterManager<RemoteConfigHost>(ManagerTemplates::RemoteConfig);
    RegisterManager<AnalyticsRemoteConfigHost>(ManagerTemplates::AnalyticsRemoteConfig);
    RegisterManager<NetworkManagerHost>(ManagerTemplates::NetworkManager);
    RegisterManager<PerformanceMonitorHost>(ManagerTemplates::PerformanceMonitor);
    RegisterManager<MediationManagerHost>(ManagerTemplates::MediationManager);
    RegisterManager<SceneManager>(ManagerTemplates::SceneManager);
    const std::string audio(ManagerTemplates::SimpleAudioManager);
    engine::AssetRegistry::RegisterPrefab(audio, [audio](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(audio, parent);
        auto* manager = object->AddComponent<SimpleAudioManager>();
        manager->SetMixer(engine::AudioMixer::CreateDefault());
        return object;
    });
}

} // namespace framework
