/*
 * Runs the game's start-up as one coroutine, publishes the resulting services to the rest of the
 * game, and drives scene changes behind a fade. Initialize launches the sequence: context,
 * managers, master tables, remote configuration, ads, forced-update check, and last the
 * initialised flag. The static accessors read the one registered instance and give null until the
 * part they name exists. For a scene change, LoadScene covers the screen and swaps scenes, and
 * LoadedScene uncovers it afterwards. OnDestroy takes the published services back.
 */
#include "game/flow/ApplicationManager.h"

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AdMediationController.h"
#include "framework/core/AnalyticsTargets.h"
#include "framework/core/Context.h"
#include "framework/core/MediationManager.h"
#include "framework/core/PerformanceMonitor.h"
#include "framework/core/ProjectSettings.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/flow/FadeController.h"
#include "game/common/VirtualJoystickControl.h"
#include "game/services/AdManager.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/RemoteConfigPublication.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"
#include "game/ui/StartupLogoManager.h"

#include <algorithm>

namespace game {

namespace {

// Every analytics back end but cloud analytics.
constexpr auto kAdEventTargets = static_cast<framework::AnalyticsTargets>(13);

constexpr auto kForcedUpdateLine =
    game::Hide("ApplicationManager: an update is required; the game stays at start-up");
constexpr auto kNoLogoManager = game::Hide("ApplicationManager: the context's StartupLogoManager is null");
constexpr auto kNoFadeController = game::Hide("ApplicationManager._fadeController is null");
constexpr auto kInitializedLine = game::Hide("ApplicationManager: initialised");
constexpr auto kLoadFailedPrefix = game::Hide("ApplicationManager: the scene \"");
constexpr auto kLoadFailedSuffix = game::Hide("\" could not be loaded; the screen stays covered");

// A function-local static is created on first use, so it does not depend on the initialisation
// order of other globals.
engine::Ref<ApplicationManager>& Instance() {
    static engine::Ref<ApplicationManager> instance;
    return instance;
}

// Kept outside the instance so that the flag can be set before an ApplicationManager exists.
bool& MovieCapturing() {
    static bool capturing = false;
    return capturing;
}

} // namespace

ApplicationManager::ApplicationManager() = default;
ApplicationManager::~ApplicationManager() = default;

ApplicationManager* ApplicationManager::instance() {
    return Instance().Get();
}

// Like the accessors below, gives null both without an instance and while start-up has not yet
// created or fetched the part. The pointer is borrowed; the manager keeps ownership. A non-null
// result does not mean the tables are loaded, since the object is created before its load is
// awaited; IsInitialized tells that.
const MasterManager* ApplicationManager::MasterManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_masterManager.get() : nullptr;
}

const GameRemoteConfig* ApplicationManager::RemoteConfig() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_remoteConfig.get() : nullptr;
}

SoundManager* ApplicationManager::SoundManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_soundManager.Get() : nullptr;
}

VibrationManager* ApplicationManager::VibrationManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_vibrationManager.Get() : nullptr;
}

EventLogManager* ApplicationManager::EventLogManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_eventLogManager.get() : nullptr;
}

AdManager* ApplicationManager::AdManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_adManager.Get() : nullptr;
}

framework::SceneManager* ApplicationManager::SceneManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_sceneManager.Get() : nullptr;
}

StartupLogoManager* ApplicationManager::StartupLogoManager() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_startupLogoManager.Get() : nullptr;
}

framework::PerformanceMonitor* ApplicationManager::PerformanceMonitor() {
    const ApplicationManager* self = instance();
    return self != nullptr ? self->_performanceMonitor : nullptr;
}

// Stays false for the whole session when start-up stops at a required update.
bool ApplicationManager::IsInitialized() {
    const ApplicationManager* self = instance();
    return self != nullptr && self->_isInitialized;
}

bool ApplicationManager::IsMovieCapturing() {
    return MovieCapturing();
}

// Start-up reads the flag once when it decides whether to load ads and log their events. Setting
// it later reaches AdServices but does not undo or repeat that step, so it has to be set before
// start-up gets there.
void ApplicationManager::SetMovieCapturing(bool capturing) {
    MovieCapturing() = capturing;
    AdServices::SetMovieCapturing(capturing);
}

// Nothing is checked here. Without a joystick or a processing mask the calls meant for them do
// nothing, while a missing fade controller makes IsFadeRunning and both scene-change coroutines
// fail.
void ApplicationManager::SetTemplate(FadeController* fadeController, IVirtualJoystick* virtualJoystick,
                                     engine::RectTransform* safeAreaInCanvas,
                                     engine::GameObject* processingMask) {
    _fadeController = fadeController;
    _virtualJoystick = virtualJoystick;
    _safeAreaInCanvas = safeAreaInCanvas;
    _processingMask = processingMask;
}

std::vector<framework::ManagerType> ApplicationManager::GetInstanceTypes() {
    return {framework::ManagerType::Of<ApplicationManager>(this)};
}

// Does not wait for start-up to end; IsInitialized reports that.
void ApplicationManager::Initialize(framework::Context&) {
    // The sequence awaits the published context itself.
    RunTask(StartupAsync());
}

engine::Task<> ApplicationManager::StartupAsync() {
    const engine::CancellationToken token = GetCancellationTokenOnDestroy();
    // Registered before the first await, so the accessors find this object early while its members
    // may still be null.
    Instance() = this;
    engine::Application::SetTargetFrameRate(TargetFrameRate);

    auto published = framework::Context::GetContextAsync().WithCancellation(token);
    _context = co_await published;
    framework::Context& context = engine::Deref(_context, "ApplicationManager: the context");

    // The game:: prefix is needed: inside this class the bare name SoundManager means the static
    // accessor, not the type. The managers are stored without a check, and those that start-up
    // cannot do without are checked where they are first used.
    _soundManager = context.GetManager<game::SoundManager>();
    _sceneManager = context.GetManager<framework::SceneManager>();
    _adManager = context.GetManager<game::AdManager>();
    _vibrationManager = context.GetManager<game::VibrationManager>();
    auto& mediation = engine::Deref(context.GetManager<framework::MediationManager>(),
                                    "ApplicationManager: the context's MediationManager");
    // Has to exist before the ad event handler is added further down, because that handler uses it
    // without a null check.
    _eventLogManager = std::make_unique<game::EventLogManager>(mediation);
    _startupLogoManager = context.GetManager<game::StartupLogoManager>();
    _performanceMonitor = context.GetManager<framework::PerformanceMonitor>();
    AppServices::SetSoundManager(_soundManager.Get());
    AppServices::SetVibrationManager(_vibrationManager.Get());
    AdServices::SetAdManager(_adManager.Get());
    AdServices::SetEventLogManager(_eventLogManager.get());
    AdServices::SetMovieCapturing(IsMovieCapturing());
    // Holds a Ref instead of a bare this and looks it up on each call, so a call made when the Ref
    // gives null is ignored. The scene listener below does the same.
    AdServices::SetVirtualJoystickHandler([self = engine::Ref<ApplicationManager>(this)](bool enable) {
        if (ApplicationManager* manager = self.Get()) manager->SetVirtualJoystickEnable(enable);
    });

    auto& sceneManager = engine::Deref(_sceneManager.Get(), "ApplicationManager: the context's SceneManager");
    _sceneEventSubscription =
        sceneManager.AddSceneEventListener([self = engine::Ref<ApplicationManager>(this)](
                                               const std::string& name, framework::SceneEventKind kind) {
            if (ApplicationManager* manager = self.Get()) manager->OnSceneEvent(name, kind);
        });

    // Every master table is in place (and checked) before anything else goes on.
    _masterManager = std::make_shared<game::MasterManager>();
    // Published before the load, so the manager can be reached through MasterManagerAccess while
    // its tables are still being read.
    MasterManagerAccess::Set(_masterManager);
    auto masters = _masterManager->LoadAsync(token);
    co_await masters;

    // The local shared pointer is also captured by the readiness wait below, which keeps the
    // configuration alive for as long as it is polled.
    auto remoteConfig = std::make_shared<GameRemoteConfig>();
    _remoteConfig = remoteConfig;
    auto remoteSetup = remoteConfig->InitializeAsync(token);
    co_await remoteSetup;
    _remoteConfigPublication = std::make_unique<RemoteConfigPublication>(remoteConfig);

    // While a movie is captured the stick is hidden, no ads are loaded from here and no ad events
    // are logged. The AdManager may then be missing without stopping start-up.
    if (IsMovieCapturing()) {
        if (_virtualJoystick != nullptr) _virtualJoystick->SetStickDisplay(false);
    } else {
        auto& ads = engine::Deref(_adManager.Get(), "ApplicationManager: the context's AdManager");
        // Otherwise the ad manager loads them when the ads SDK reports ready.
        if (framework::AdMediationController::WasSdkInitialized()) ads.LoadAds();
        ads.OnEventLogging.Add(
            *this, [this](const std::string& name, game::EventLogManager::ParameterMap& parameters) {
                _eventLogManager->LogAdManagerEvent(name, parameters, kAdEventTargets);
            });
    }

    // Ready and valid are separate: start-up waits for the first without a time limit of its own,
    // while an invalid configuration is merely logged and start-up goes on with it.
    auto ready = engine::WaitUntil([remoteConfig] { return remoteConfig->IsReady(); }, token);
    co_await ready;
    if (!remoteConfig->IsValid()) _eventLogManager->LogRemoteConfigInvalid();

    auto& logo =
        engine::Deref(_startupLogoManager.Get(), "ApplicationManager: the context's StartupLogoManager");
    // Needs the remote configuration, hence its place after the wait. Returning here leaves the
    // initialised flag false and logs no login, yet the services published above stay in place
    // until OnDestroy.
    if (logo.CheckForceUpdate(remoteConfig->ForceUpdateVersion())) {
        engine::Debug::Log(kForcedUpdateLine.Reveal(), this);
        co_return;
    }
    _eventLogManager->LogLogin();
    // Set last, once all the steps above have succeeded. WithdrawServices reads this member to
    // know whether AppServices was told as well.
    _isInitialized = true;
    AppServices::SetInitialized(true);
    engine::Debug::Log(kInitializedLine.Reveal(), this);
}

void ApplicationManager::OnSceneEvent(const std::string& sceneName, framework::SceneEventKind kind) {
    // RemoveBefore arrives while the splash scene is still there, so the logo and the fade cover
    // the screen before it disappears. Other events, and other scenes, are ignored.
    if (kind != framework::SceneEventKind::RemoveBefore) return;
    const auto settings = framework::ProjectSettings::Instance();
    if (!settings || !settings->splashScene || *settings->splashScene != sceneName) return;
    // Called from inside the scene manager's removal: a missing part is logged, never thrown.
    if (game::StartupLogoManager* logo = _startupLogoManager.Get())
        logo->Show();
    else
        engine::Debug::LogError(kNoLogoManager.Reveal(), this);
    if (FadeController* fade = _fadeController.Get())
        fade->SetActive(true);
    else
        engine::Debug::LogError(kNoFadeController.Reveal(), this);
}

void ApplicationManager::SetProcessingMaskActive(bool active) {
    if (engine::GameObject* mask = _processingMask.Get()) mask->SetActive(active);
}

void ApplicationManager::SetVirtualJoystickEnable(bool enable) {
    if (_virtualJoystick != nullptr) _virtualJoystick->SetEnable(enable);
}

// Fails when no fade controller was set, whereas GetFadeController hands the null back to the
// caller.
bool ApplicationManager::IsFadeRunning() const {
    return engine::Deref(_fadeController.Get(), "ApplicationManager._fadeController").IsRunning();
}

FadeController* ApplicationManager::GetFadeController() const {
    return _fadeController.Get();
}

void ApplicationManager::LoadScene(std::string sceneName) {
    RunTask(LoadSceneAsync(std::move(sceneName)));
}

// Leaves the screen covered even on success; LoadedScene has to be called to fade out again. The
// name is taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
engine::Task<> ApplicationManager::LoadSceneAsync(std::string sceneName) {
    const engine::CancellationToken token = GetCancellationTokenOnDestroy();
    auto& fade = engine::Deref(_fadeController.Get(), "ApplicationManager._fadeController");
    auto fadeIn = fade.FadeIn(token);
    co_await fadeIn;
    // Iterates over a copy, since RemoveScene erases names from _addedScenes during the loop.
    const std::vector<std::string> added = _addedScenes;
    for (const std::string& name : added) {
        auto removed = RemoveScene(name).WithCancellation(token);
        co_await removed;
    }
    auto& sceneManager = engine::Deref(_sceneManager.Get(), "ApplicationManager: the context's SceneManager");
    // A scene loaded again is unloaded first.
    auto unloadTarget = sceneManager.RemoveScene(sceneName).WithCancellation(token);
    co_await unloadTarget;
    auto frame = engine::NextFrame(token);
    co_await frame;
    // Assets are released between the removals and the load: earlier, the old scenes could still
    // be using them, and later, old and new assets would be in memory together.
    auto unused = engine::Assets::UnloadUnusedAssetsAsync().WithCancellation(token);
    co_await unused;
    auto secondFrame = engine::NextFrame(token);
    co_await secondFrame;
    auto load = sceneManager.LoadScene(sceneName).WithCancellation(token);
    const bool loaded = co_await load;
    // A failed load is only logged. The previous scenes are already gone by then, so there is
    // nothing to return to.
    if (!loaded)
        engine::Debug::LogError(kLoadFailedPrefix.Reveal() + sceneName + kLoadFailedSuffix.Reveal(), this);
}

void ApplicationManager::LoadedScene() {
    RunTask(LoadedSceneAsync());
}

// The second half of a scene change, undoing the FadeIn of LoadSceneAsync.
engine::Task<> ApplicationManager::LoadedSceneAsync() {
    auto& fade = engine::Deref(_fadeController.Get(), "ApplicationManager._fadeController");
    auto fadeOut = fade.FadeOut(GetCancellationTokenOnDestroy());
    co_await fadeOut;
}

engine::Task<> ApplicationManager::AddSceneAsync(std::string sceneName) {
    // Recorded before the load is awaited, so a LoadScene that copies the list in the meantime
    // removes this scene too. Adding a name twice records it twice.
    _addedScenes.push_back(sceneName);
    auto& sceneManager = engine::Deref(_sceneManager.Get(), "ApplicationManager: the context's SceneManager");
    auto add = sceneManager.AddScene(sceneName, false).WithCancellation(GetCancellationTokenOnDestroy());
    co_await add;
}

engine::Task<> ApplicationManager::RemoveScene(std::string sceneName) {
    // Drops one record per call: after two additions of the same scene, one removal leaves one
    // entry. A name that was not recorded is still passed on to the scene manager.
    const auto first = std::find(_addedScenes.begin(), _addedScenes.end(), sceneName);
    if (first != _addedScenes.end()) _addedScenes.erase(first);
    auto& sceneManager = engine::Deref(_sceneManager.Get(), "ApplicationManager: the context's SceneManager");
    auto remove = sceneManager.RemoveScene(sceneName).WithCancellation(GetCancellationTokenOnDestroy());
    co_await remove;
}

engine::Task<engine::GameObject*> ApplicationManager::InstantiateAsync(std::string address) {
    auto instantiate =
        AssetLoader::InstantiateAsync(std::move(address), GetCancellationTokenOnDestroy(), &GetTransform());
    engine::GameObject* object = co_await instantiate;
    // The object is put under this transform and then detached, so the caller receives it without
    // a parent and can place it anywhere.
    object->GetTransform().SetParent(&GetTransform(), false);
    object->GetTransform().SetParent(nullptr, false);
    co_return object;
}

void ApplicationManager::OnDestroy() {
    // Not valid when start-up ended before the listener was added. With the scene manager gone
    // there is nothing to unregister from, so the subscription itself is disposed of.
    if (_sceneEventSubscription.IsValid()) {
        if (framework::SceneManager* sceneManager = _sceneManager.Get())
            sceneManager->RemoveSceneEventListener(_sceneEventSubscription);
        else
            _sceneEventSubscription.Dispose();
    }
    WithdrawServices();
}

void ApplicationManager::WithdrawServices() {
    // In the reverse of the order they were published.
    if (_isInitialized) AppServices::SetInitialized(false);
    _remoteConfigPublication.reset();
    if (_masterManager) MasterManagerAccess::Clear(_masterManager.get());
    // Clears the services only while AdServices still holds this object's log manager. If another
    // ApplicationManager has published its own since, they stay untouched. One comparison can
    // stand for the group because start-up publishes all five with no await between them.
    if (_eventLogManager && AdServices::GetEventLogManager() == _eventLogManager.get()) {
        AdServices::SetVirtualJoystickHandler(nullptr);
        AdServices::SetEventLogManager(nullptr);
        AdServices::SetAdManager(nullptr);
        AppServices::SetVibrationManager(nullptr);
        AppServices::SetSoundManager(nullptr);
    }
}

} // namespace game
