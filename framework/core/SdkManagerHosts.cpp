/*
 * Connects the hosted services to the context: it finds shared services through the registry,
 * turns project settings into mediation settings, and passes application events on. For mediation
 * the order matters: Awake makes the service, GetInstanceTypes then publishes its address, and
 * Initialize hands it what it needs from the context.
 */
#include "framework/core/SdkManagerHosts.h"

#include "engine/core/Errors.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"

#include <typeindex>

namespace framework {

namespace {
// The search uses the service's type, because hosts are filed under it, and the cast then recovers
// the host. A missing registry, a service that is not listed, or a manager of another class all
// give null.
template <class Host, class Service> Host* FindHost(const Context& context) {
    const auto* registry = context.Registry();
    if (registry == nullptr) return nullptr;
    return dynamic_cast<Host*>(registry->FindManager(std::type_index(typeid(Service))));
}
} // namespace

std::shared_ptr<CloudAppManager> SharedCloudAppManager(const Context& context) {
    auto* host = FindHost<CloudAppManagerHost, CloudAppManager>(context);
    return host != nullptr ? host->Shared() : nullptr;
}

std::shared_ptr<PerformanceMonitor> SharedPerformanceMonitor(const Context& context) {
    auto* host = FindHost<PerformanceMonitorHost, PerformanceMonitor>(context);
    return host != nullptr ? host->Shared() : nullptr;
}

void RemoteConfigHost::Initialize(Context& context) {
    // The service takes a weak reference, so the cloud app's host remains the owner. When no such
    // host is listed the pointer is null.
    _service.Initialize(SharedCloudAppManager(context));
}

std::vector<ManagerType> MediationManagerHost::GetInstanceTypes() {
    return {ManagerType::Of<MediationManager>(_service.get())};
}

// Copies the settings into a plain structure, so the service does not depend on ProjectSettings.
// Optional texts that are not set become empty strings.
MediationSettings MediationManagerHost::SettingsFrom(const ProjectSettings& settings) {
    MediationSettings out;
    out.attributionAppToken = settings.attributionAppToken.value_or("");
    out.attributionLogLevel = settings.attributionLogLevel;
    out.attributionEventLogColumnSeparate = settings.attributionEventLogColumnSeparate;
    out.attributionEventTokenChecker = settings.attributionEventTokenChecker;
    for (const auto& [name, token] : settings.attributionEventTokens)
        out.attributionEventTokens.Set(name, token);
    out.enabledLog = settings.enabledLog;
    out.logIntervalSeconds = settings.logIntervalSeconds;
    // Taken from the running build, not from the settings asset.
    out.buildEnvironment = std::string(BuildEnvironments::Name(BuildEnvironments::Current()));
    out.ads.splashScene = settings.splashScene.value_or("");
    out.ads.adsSdkKey = settings.adsSdkKey.value_or("");
    out.ads.adsSdkVerboseLogging = settings.adsSdkVerboseLogging;
    out.ads.adsSdkRetryLimit = settings.adsSdkRetryLimit;
    out.ads.adsSdkFatalErrorLimit = settings.adsSdkFatalErrorLimit;
    out.ads.adsBannerAdUnitIdAndroid = settings.adsBannerAdUnitIdAndroid.value_or("");
    out.ads.adsMRecAdUnitIdAndroid = settings.adsMRecAdUnitIdAndroid.value_or("");
    out.ads.adsInterstitialAdUnitIdAndroid = settings.adsInterstitialAdUnitIdAndroid.value_or("");
    out.ads.adsRewardAdUnitIdAndroid = settings.adsRewardAdUnitIdAndroid.value_or("");
    out.ads.adsAppOpenAdUnitIdAndroid = settings.adsAppOpenAdUnitIdAndroid.value_or("");
    return out;
}

// Throws when the settings cannot be loaded, which leaves no service; Initialize then throws too,
// while the focus and pause handlers do nothing.
void MediationManagerHost::Awake() {
    auto settings = ProjectSettings::Instance();
    if (!settings)
        throw engine::InvalidOperationError("MediationManager: the project settings could not be loaded");
    _service = std::make_unique<MediationManager>(SettingsFrom(*settings));
}

void MediationManagerHost::Initialize(Context& context) {
    if (!_service) throw engine::NullReferenceError("MediationManager: it was not made");
    MediationContext mediationContext;
    // The cloud app is looked up now, whereas the performance monitor below is looked up at each
    // call.
    mediationContext.cloudApp = SharedCloudAppManager(context);
    // The callback may run after the context is gone, so it holds a checked reference and returns
    // null in that case.
    engine::Ref<Context> owner(&context);
    mediationContext.performanceMonitor = [owner]() -> std::shared_ptr<PerformanceMonitor> {
        auto* found = owner.Get();
        return found != nullptr ? SharedPerformanceMonitor(*found) : nullptr;
    };
    mediationContext.whenPublished = [] { return WhenContextPublished(); };
    _service->Initialize(std::move(mediationContext));
}

void MediationManagerHost::OnApplicationFocus(bool hasFocus) {
    // Events that arrive before the service exists are dropped.
    if (_service) _service->OnApplicationFocus(hasFocus);
}

void MediationManagerHost::OnApplicationPause(bool paused) {
    if (_service) _service->OnApplicationPause(paused);
}

} // namespace framework
