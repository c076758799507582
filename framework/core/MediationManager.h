#pragma once
// The framework's single front for the outside ad, attribution and analytics services. It
// owns their three wrappers, starts them in a fixed order (attribution, then the ads
// service without waiting, then analytics, awaited), raises IsExistsCMPRequest when that
// start-up has finished, and routes every analytics event to the back ends its targets name,
// in the order cloud analytics, design analytics, attribution. With logging on it also
// sends one start-up log event and a performance log event at a fixed interval.
//
// The ready flag does not wait for the ads service to report back. A step that fails ends
// the start-up there, logged; the flag then stays down. Main thread only.

#include "engine/async/Task.h"
#include "engine/core/OrderedMap.h"
#include "framework/core/AdMediationController.h"
#include "framework/core/AnalyticsTargets.h"
#include "framework/core/AnalyticsTracker.h"
#include "framework/core/AttributionTracker.h"
#include "framework/core/CloudAppManager.h"
#include "framework/core/ManagerLifetime.h"
#include "framework/core/PerformanceMonitor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace framework {

// The project settings' fields the mediation manager reads.
struct MediationSettings {
    std::string attributionAppToken; // never logged
    AttributionLogLevel attributionLogLevel = AttributionLogLevel::Info;
    bool attributionEventLogColumnSeparate = false;
    bool attributionEventTokenChecker = true;
    engine::OrderedMap<std::string, std::string> attributionEventTokens;
    bool enabledLog = true;
    float logIntervalSeconds = 30.0f;
    // The name of the running build's environment, reported in the start-up log.
    std::string buildEnvironment = "Production";
    AdMediationSettings ads;
};

// What the mediation manager needs of the context that built it.
struct MediationContext {
    // Looked up once, when the manager is initialised; none: cloud analytics is skipped.
    std::weak_ptr<CloudAppManager> cloudApp;
    // Looked up at each interval event.
    std::function<std::shared_ptr<PerformanceMonitor>()> performanceMonitor;
    // Completes once the context is published (none: it already is).
    std::function<engine::Task<>()> whenPublished;
};

class MediationManager {
public:
    using ParameterMap = engine::OrderedMap<std::string, std::string>;
    using ScheduleCustomCallback = std::function<ParameterMap(ParameterMap)>;

    static constexpr std::string_view StartLogEventName = "framework_start";
    static constexpr std::string_view BuildEnvironmentKey = "build_environment";
    static constexpr std::string_view SystemMemoryKey = "system_memory_mb";
    static constexpr std::string_view QualityLevelKey = "quality_level";
    static constexpr std::string_view IntervalLogEventName = "framework_performance";
    static constexpr std::string_view GameTimeKey = "game_time";
    static constexpr std::string_view ResumeUnixSecondsKey = "resume_unix_seconds";
    static constexpr std::string_view TimeSinceResumeKey = "seconds_since_resume";

    // Makes the attribution tracker, the ad mediation controller and the analytics tracker;
    // none of them touches its service before Initialize.
    explicit MediationManager(MediationSettings settings = {});
    ~MediationManager();
    MediationManager(const MediationManager&) = delete;
    MediationManager& operator=(const MediationManager&) = delete;

    // Starts the settings-object load and the start-up sequence; waits for neither.
    void Initialize(MediationContext context);
    // Starts the start-up sequence (once per run); both arguments are ignored.
    void Init(std::string ignoredText, bool ignoredFlag);

    bool IsExistsCMPRequest() const { return _isExistsCMPRequest; }

    framework::AttributionTracker& AttributionTracker() { return *_attributionTracker; }
    framework::AdMediationController& AdMediationController() { return *_adMediationController; }
    framework::AnalyticsTracker& AnalyticsTracker() { return *_analyticsTracker; }

    void SendEvent(std::string eventName, std::string key, std::string value, AnalyticsTargets targets);
    void SendEvent(std::string eventName, const ParameterMap& data, AnalyticsTargets targets);

    // Sends the start-up log event once the context is published; each call sends one.
    void SendStartLogs();
    // Applied to the parameters of every later interval event (none: sent as made).
    void SetScheduleCustomCallback(ScheduleCustomCallback callback);

    // The engine's focus and pause notifications, forwarded by the manager's owner.
    void OnApplicationFocus(bool hasFocus) { SetPaused(!hasFocus); }
    void OnApplicationPause(bool paused) { SetPaused(paused); }

    // The activity clock: when the start-up ended or the app last came back.
    int64_t ResumeUnixSeconds() const { return _resumeUnixSeconds; }
    float ResumeTime() const { return _resumeTime; }

private:
    void OnStartupCallback(std::string text, bool flag);
    void StartInitialization();
    engine::Task<> InitializationSequence();
    engine::Task<> RunInitializationSteps();
    engine::Task<> WhenContextPublished();
    engine::Task<> SendStartLogsAsync();
    engine::Task<> StartIntervalLogsAsync(float intervalSeconds);
    engine::Task<> IntervalLogLoop(float intervalSeconds);
    void SetPaused(bool paused);
    void RestartActivityClock(float gameTime);
    void SendToCloud(const std::string& eventName, const ParameterMap& data);

    MediationSettings _settings;
    MediationContext _context;
    ScheduleCustomCallback _scheduleCustomCallback;
    int64_t _resumeUnixSeconds = 0;
    float _resumeTime = 0;
    bool _isPaused = false;
    bool _isExistsCMPRequest = false;
    bool _initializationStarted = false;
    bool _missingCloudWarned = false;
    std::unique_ptr<framework::AttributionTracker> _attributionTracker;
    std::unique_ptr<framework::AdMediationController> _adMediationController;
    std::unique_ptr<framework::AnalyticsTracker> _analyticsTracker;
    ManagerLifetime _lifetime;
};

} // namespace framework
