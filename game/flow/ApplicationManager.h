#pragma once
// The game's own manager in the context: it runs the game's start-up (takes the services
// from the context, loads the master tables, prepares the remote configuration, starts the
// ads, runs the forced-update check, then declares the game initialised), is the one door
// through which the rest of the game reaches those services, owns the screen-level objects
// that survive scene changes (the fade overlay, the stick, the processing mask, the
// safe-area container) and changes scenes behind the fade.
//
// It is also the one place that publishes the game's class-wide slots (MasterManagerAccess,
// AppServices, AdServices, RemoteSaveSettings) as each service becomes available, and
// withdraws them when it goes.
//
// Start-up order: frame rate 60; await the context; take the sound, scene, ad, vibration
// and mediation managers, make the event log manager, take the logo manager and the
// performance monitor; listen to scene events; load every master table (with the content
// check); set up the remote configuration; load ads (unless capturing); wait until the
// remote configuration is ready; log its invalid event when it is not valid; the
// forced-update check; log login and set the initialised flag. A failed step ends the
// sequence with a logged error and the game stays uninitialised. Main thread only.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/SceneManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace framework {
class PerformanceMonitor;
}

namespace game {

class AdManager;
class EventLogManager;
class FadeController;
class GameRemoteConfig;
class IVirtualJoystick;
class MasterManager;
class RemoteConfigPublication;
class SoundManager;
class StartupLogoManager;
class VibrationManager;

class ApplicationManager final : public framework::ManagerBase {
public:
    static constexpr std::string_view TemplateAddress = "ApplicationManager";
    static constexpr int TargetFrameRate = 60;

    ApplicationManager();
    ~ApplicationManager() override;

    // The one instance (none before its start-up began, or once it is destroyed).
    static ApplicationManager* instance();
    // Each the service of the instance; none while there is no instance.
    static const game::MasterManager* MasterManager();
    static const GameRemoteConfig* RemoteConfig();
    static game::SoundManager* SoundManager();
    static game::VibrationManager* VibrationManager();
    static game::EventLogManager* EventLogManager();
    static game::AdManager* AdManager();
    static framework::SceneManager* SceneManager();
    static game::StartupLogoManager* StartupLogoManager();
    static framework::PerformanceMonitor* PerformanceMonitor();
    static bool IsInitialized();
    // Capture mode for recording footage: the stick is not drawn and no ads are started.
    static bool IsMovieCapturing();
    static void SetMovieCapturing(bool capturing);

    // The template's objects; each may be none.
    void SetTemplate(FadeController* fadeController, IVirtualJoystick* virtualJoystick,
                     engine::RectTransform* safeAreaInCanvas, engine::GameObject* processingMask);

    std::vector<framework::ManagerType> GetInstanceTypes() override;
    // Starts the start-up sequence and returns at once.
    void Initialize(framework::Context& context) override;

    void SetProcessingMaskActive(bool active);
    void SetVirtualJoystickEnable(bool enable);
    bool IsFadeRunning() const;

    // Fades in, removes the added scenes, unloads the target, frees unused assets and loads
    // the target; the overlay stays opaque until the new scene calls LoadedScene. Not
    // awaitable: a failure is logged and the overlay stays opaque.
    void LoadScene(std::string sceneName);
    // Fades the overlay out; called by a scene once it is built.
    void LoadedScene();
    // Adds a scene on top, inactive, and remembers it for the next scene change.
    engine::Task<> AddSceneAsync(std::string sceneName);
    // Forgets the first mention of the scene and removes it.
    engine::Task<> RemoveScene(std::string sceneName);
    // Instantiates a template by address into the manager's own (persistent) scene.
    engine::Task<engine::GameObject*> InstantiateAsync(std::string address);

    const std::vector<std::string>& AddedScenes() const { return _addedScenes; }
    FadeController* GetFadeController() const;

protected:
    void OnDestroy() override;

private:
    engine::Task<> StartupAsync();
    engine::Task<> LoadSceneAsync(std::string sceneName);
    engine::Task<> LoadedSceneAsync();
    void OnSceneEvent(const std::string& sceneName, framework::SceneEventKind kind);
    void WithdrawServices();

    engine::Ref<FadeController> _fadeController;
    IVirtualJoystick* _virtualJoystick = nullptr;
    engine::Ref<engine::RectTransform> _safeAreaInCanvas;
    engine::Ref<engine::GameObject> _processingMask;

    bool _isInitialized = false;
    framework::Context* _context = nullptr;
    framework::PerformanceMonitor* _performanceMonitor = nullptr;
    std::shared_ptr<GameRemoteConfig> _remoteConfig;
    std::unique_ptr<RemoteConfigPublication> _remoteConfigPublication;
    engine::Ref<framework::SceneManager> _sceneManager;
    engine::Ref<game::SoundManager> _soundManager;
    std::shared_ptr<game::MasterManager> _masterManager;
    engine::Ref<game::AdManager> _adManager;
    engine::Ref<game::VibrationManager> _vibrationManager;
    std::unique_ptr<game::EventLogManager> _eventLogManager;
    engine::Ref<game::StartupLogoManager> _startupLogoManager;
    std::vector<std::string> _addedScenes;

    engine::Subscription _sceneEventSubscription;
};

} // namespace game
