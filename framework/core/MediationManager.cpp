/*
 * Runs the start-up of the three service wrappers as a guarded coroutine and fans events out to
 * them. Initialize and Init meet in StartInitialization, which lets the sequence run once. Logging
 * routines wait for the context to be published, then send through the same SendEvent as outside
 * callers. Focus and pause changes restart the activity clock that the interval events report.
 * Waits made with the lifetime token unwind when the manager is destroyed.
 */
#include "framework/core/MediationManager.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemStats.h"

namespace framework {

using engine::Debug;

// _settings is declared before the wrappers, so the moved-in values are in place when
// _settings.ads is read.
MediationManager::MediationManager(MediationSettings settings)
    : _settings(std::move(settings)), _attributionTracker(std::make_unique<framework::AttributionTracker>()),
      _adMediationController(std::make_unique<framework::AdMediationController>(_settings.ads)),
      _analyticsTracker(std::make_unique<framework::AnalyticsTracker>()) {}

MediationManager::~MediationManager() {
    _lifetime.End();
}

void MediationManager::Initialize(MediationContext context) {
    // The context must be stored first, because the start-up below can run straight into steps
    // that read it.
    _context = std::move(context);
    _analyticsTracker->LoadSettingsObject();
    // The platform's start-up request answers at once on this platform, inside the call.
    OnStartupCallback(std::string(), false);
}

void MediationManager::Init(std::string /*ignoredText*/, bool /*ignoredFlag*/) {
    StartInitialization();
}

void MediationManager::OnStartupCallback(std::string /*text*/, bool /*flag*/) {
    StartInitialization();
}

void MediationManager::StartInitialization() {
    if (_initializationStarted) return;
    // Set before the sequence starts and never cleared, so a repeated Init does nothing, even
    // after a failed start-up.
    _initializationStarted = true;
    InitializationSequence().Forget();
}

engine::Task<> MediationManager::InitializationSequence() {
    std::string failure;
    // Kept apart from the failure text so that a cancellation ends the sequence without logging an
    // error.
    bool ended = false;
    try {
        engine::Task<> steps = RunInitializationSteps();
        co_await steps;
    } catch (const engine::OperationCanceled&) {
        ended = true; // the manager is going
    } catch (const std::exception& e) {
        failure = e.what();
        ended = true;
    }
    if (!failure.empty()) {
        Debug::LogError("Mediation: the start-up failed and will not become ready: " + failure);
    }
    if (ended) co_return;
    // GameSystemScene polls this flag before it opens the first scene.
    _isExistsCMPRequest = true;
}

engine::Task<> MediationManager::RunInitializationSteps() {
    _attributionTracker->Initialize(
        AttributionConfig(_settings.attributionAppToken, _settings.attributionLogLevel,
                          _settings.attributionEventLogColumnSeparate, _settings.attributionEventTokenChecker,
                          _settings.attributionEventTokens));
    // Not awaited, so a slow ads service does not hold back analytics or the ready flag.
    _adMediationController->Initialize(false, _lifetime.Token());
    engine::Task<> analytics = _analyticsTracker->Initialize(_lifetime.Token());
    co_await analytics;
    _resumeUnixSeconds = engine::UtcNowUnixSeconds();
    _resumeTime = 0;
    if (_settings.enabledLog) {
        SendStartLogs();
        engine::Task<> intervals = StartIntervalLogsAsync(_settings.logIntervalSeconds);
        // This awaits publication of the context, not the endless loop. With logging on, the ready
        // flag therefore cannot rise before the context is published.
        co_await intervals;
    }
}

engine::Task<> MediationManager::WhenContextPublished() {
    if (!_context.whenPublished) co_return;
    engine::Task<> published = _context.whenPublished().WithCancellation(_lifetime.Token());
    co_await published;
}

void MediationManager::SendEvent(std::string eventName, std::string key, std::string value,
                                 AnalyticsTargets targets) {
    ParameterMap data;
    data.Set(std::move(key), std::move(value));
    SendEvent(std::move(eventName), data, targets);
}

void MediationManager::SendEvent(std::string eventName, const ParameterMap& data, AnalyticsTargets targets) {
    // The targets are tested one by one, so a single call can reach several back ends.
    if (HasTarget(targets, AnalyticsTargets::CloudAnalytics)) SendToCloud(eventName, data);
    if (HasTarget(targets, AnalyticsTargets::DesignAnalytics)) _analyticsTracker->SendEvent(eventName, data);
    if (HasTarget(targets, AnalyticsTargets::Attribution)) _attributionTracker->SendEvent(eventName, data);
}

void MediationManager::SendToCloud(const std::string& eventName, const ParameterMap& data) {
    // The weak reference does not keep the cloud manager alive; locking it holds the object for
    // the length of this call. Without one, the first event warns and later ones are dropped
    // silently.
    std::shared_ptr<CloudAppManager> cloud = _context.cloudApp.lock();
    if (!cloud) {
        if (!_missingCloudWarned) {
            _missingCloudWarned = true;
            Debug::LogWarning(
                "Mediation: no cloud app manager was built before this one; cloud analytics events "
                "are not sent");
        }
        return;
    }
    cloud->LogEvent(eventName, data);
}

void MediationManager::SendStartLogs() {
    SendStartLogsAsync().Forget();
}

engine::Task<> MediationManager::SendStartLogsAsync() {
    engine::Task<> published = WhenContextPublished();
    co_await published;
    ParameterMap data;
    data.Set(std::string(BuildEnvironmentKey), _settings.buildEnvironment);
    data.Set(std::string(SystemMemoryKey), engine::ToString(engine::platform::SystemStats::SystemMemoryMB()));
    data.Set(std::string(QualityLevelKey), engine::ToString(engine::platform::SystemStats::QualityLevel()));
    SendEvent(std::string(StartLogEventName), data, AnalyticsTargets::All);
}

engine::Task<> MediationManager::StartIntervalLogsAsync(float intervalSeconds) {
    engine::Task<> published = WhenContextPublished();
    co_await published;
    // Left to run on its own, since awaiting the loop would keep the start-up from ever finishing.
    IntervalLogLoop(intervalSeconds).Forget();
}

engine::Task<> MediationManager::IntervalLogLoop(float intervalSeconds) {
    while (!_lifetime.IsEnded()) {
        // The wait comes first, so with an interval of 30 the first event goes out 30 scaled
        // seconds after the loop starts. Ending the lifetime cancels the wait, and the routine
        // leaves from there.
        engine::Task<> wait = engine::Delay(intervalSeconds, engine::Time::Scaled(), _lifetime.Token());
        co_await wait;
        std::shared_ptr<PerformanceMonitor> monitor =
            _context.performanceMonitor ? _context.performanceMonitor() : nullptr;
        ParameterMap data =
            engine::Deref(monitor.get(), "The context's PerformanceMonitor").MakePerformanceLogData();
        const float now = static_cast<float>(engine::Time::ScaledTime());
        data.Set(std::string(GameTimeKey), engine::ToString(now));
        data.Set(std::string(ResumeUnixSecondsKey), engine::ToString(_resumeUnixSeconds));
        // After a return at game time 100, an event at 130 reports 30 here.
        data.Set(std::string(TimeSinceResumeKey), engine::ToString(now - _resumeTime));
        // The callback's result replaces the whole map, so a key it leaves out is not sent.
        if (_scheduleCustomCallback) data = _scheduleCustomCallback(std::move(data));
        SendEvent(std::string(IntervalLogEventName), data, AnalyticsTargets::All);
    }
}

void MediationManager::SetScheduleCustomCallback(ScheduleCustomCallback callback) {
    _scheduleCustomCallback = std::move(callback);
}

void MediationManager::SetPaused(bool paused) {
    // Focus and pause notices share one flag. When both report the same return, only the first
    // restarts the clock.
    if (paused == _isPaused) return;
    _isPaused = paused;
    if (!paused) RestartActivityClock(static_cast<float>(engine::Time::ScaledTime()));
}

// Both readings are taken together so that the wall-clock and game-time values describe the same
// moment.
void MediationManager::RestartActivityClock(float gameTime) {
    _resumeUnixSeconds = engine::UtcNowUnixSeconds();
    _resumeTime = gameTime;
}

} // namespace framework
