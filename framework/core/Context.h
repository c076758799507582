#pragma once
// The root of the running system: a component on an object of the system scene. When it is
// created it opens the save store, restores the saved vibration switch, builds every manager
// the project settings list (as children of its object), restores the saved master volume,
// and publishes itself. Everything else reaches the managers through it.
//
// A start-up that fails is logged, the context is not published, and the run is ended with
// a non-zero exit code: nothing could go on without it.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerRegistry.h"

#include <memory>
#include <string_view>

namespace framework {

class SimpleAudioManager;
class SceneManager;
class PerformanceMonitor;
class RemoteConfig;
class NetworkManager;
class MediationManager;

class Context final : public engine::Behaviour {
public:
    // Saved player switches; the settings screen writes the same keys.
    static constexpr std::string_view VibrationSwitchKey = "framework.vibrationEnabled";
    static constexpr std::string_view MasterVolumeKey = "framework.masterVolume";
    // Where the cloud stand-in keeps the installation id between runs.
    static constexpr std::string_view InstallationIdKey = "framework.installationId";
    static constexpr int StartupFailureExitCode = 3;

    Context();
    ~Context() override;

    // The published context, at once when there is one; otherwise the first update phase
    // after publication. No time limit.
    static engine::Task<Context*> GetContextAsync();
    // The published context while it exists, else none.
    static Context* Published();

    template <class T> T* GetManager() const { return _registry ? _registry->Get<T>() : nullptr; }
    const ManagerRegistry* Registry() const { return _registry.get(); }

    SimpleAudioManager* AudioManager() const;
    framework::SceneManager* SceneManager() const;
    framework::PerformanceMonitor* PerformanceMonitor() const;
    framework::RemoteConfig* RemoteConfig() const;
    framework::NetworkManager* NetworkManager() const;
    framework::MediationManager* MediationManager() const;

protected:
    void Awake() override;

private:
    void RunStartup();

    std::unique_ptr<ManagerRegistry> _registry;
};

// Completes once a context is published (a Task<> for callers that need no value).
engine::Task<> WhenContextPublished();

} // namespace framework
