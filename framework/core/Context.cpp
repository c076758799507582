/*
 * Brings the framework up in a fixed order and then publishes the context. Awake runs the whole of
 * RunStartup, whose last step sets the published reference, so GetContextAsync hands out a context
 * whose managers are built. If a step throws, nothing is published, the error is logged and the
 * application is told to quit.
 */
#include "framework/core/Context.h"

#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CloudPlatform.h"
#include "engine/platform/Platform.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/MediationManager.h"
#include "framework/core/NetworkManager.h"
#include "framework/core/PerformanceMonitor.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/RemoteConfig.h"
#include "framework/core/SaveStore.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SimpleAudioManager.h"

#include <string>

namespace framework {

namespace {

// A function-local static is made on first use, so it is ready whatever order the program's other
// static objects are built in.
engine::Ref<Context>& PublishedRef() {
    static engine::Ref<Context> published;
    return published;
}

// The cloud stand-in keeps its installation id in the save store, so it survives runs.
void KeepInstallationIdInSaveStore() {
    auto* local = dynamic_cast<engine::platform::LocalCloudPlatform*>(&engine::platform::Platform::Cloud());
    if (local == nullptr) return;
    engine::platform::InstallationIdStorage storage;
    storage.Load = [] { return SaveStore::GetString(Context::InstallationIdKey); };
    storage.Save = [](const std::string& id) {
        SaveStore::SetString(Context::InstallationIdKey, id);
        // Saved at once, so that a new id does not depend on a later save by other code.
        SaveStore::Save();
    };
    local->SetInstallationIdStorage(std::move(storage));
}

} // namespace

Context::Context() : _registry(std::make_unique<ManagerRegistry>()) {}

Context::~Context() = default;

Context* Context::Published() {
    return PublishedRef().Get();
}

engine::Task<Context*> Context::GetContextAsync() {
    if (Context* context = Published()) co_return context;
    // A failed start-up publishes nothing, so this wait then goes on.
    co_await engine::WaitUntil([] { return Published() != nullptr; });
    co_return Published();
}

engine::Task<> WhenContextPublished() {
    Context* context = co_await Context::GetContextAsync();
    (void)context;
}

void Context::Awake() {
    try {
        RunStartup();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Context: the start-up failed: ") + e.what(), this);
        engine::Application::Quit(StartupFailureExitCode);
    }
}

void Context::RunStartup() {
    // The store has to be ready first, since the id storage, the vibration switch and the saved
    // volume all read from it.
    SaveStore::Init();
    KeepInstallationIdInSaveStore();
    if (SaveStore::HasKey(VibrationSwitchKey))
        PlatformServices::Vibrator().SetEnabled(SaveStore::GetBool(VibrationSwitchKey));
    auto settings = ProjectSettings::Instance();
    if (!settings) throw engine::InvalidOperationError("the project settings could not be loaded");
    _registry->Build(*this, &GetTransform(), settings->managerSettings);
    // Comes after Build, because the audio manager is got from the registry. With no saved key the
    // manager keeps the level it has.
    if (SaveStore::HasKey(MasterVolumeKey)) {
        if (auto* audio = GetManager<AudioManagerBase>())
            audio->SetMasterVolume(SaveStore::GetFloat(MasterVolumeKey));
    }
    PublishedRef() = engine::Ref<Context>(this);
}

SimpleAudioManager* Context::AudioManager() const {
    return GetManager<SimpleAudioManager>();
}
framework::SceneManager* Context::SceneManager() const {
    // The type is qualified because inside the class SceneManager alone would name this method;
    // the accessors below do the same.
    return GetManager<framework::SceneManager>();
}
framework::PerformanceMonitor* Context::PerformanceMonitor() const {
    return GetManager<framework::PerformanceMonitor>();
}
framework::RemoteConfig* Context::RemoteConfig() const {
    return GetManager<framework::RemoteConfig>();
}
framework::NetworkManager* Context::NetworkManager() const {
    return GetManager<framework::NetworkManager>();
}
framework::MediationManager* Context::MediationManager() const {
    return GetManager<framework::MediationManager>();
}

} // namespace framework
