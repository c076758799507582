#include "engine/platform/CloudPlatform.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"

#include <chrono>
#include <openssl/rand.h>
#include <system_error>

namespace engine::platform {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

namespace {

// Tells engines apart: a new engine may be made at the address of one that shut down.
class EngineIdentity final : public EngineModule {
public:
    explicit EngineIdentity(Engine&) : _id(++s_last) {}
    uint64_t Id() const { return _id; }

private:
    static inline uint64_t s_last = 0; // main thread only
    uint64_t _id;
};

uint64_t CurrentEngineId() {
    Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->Module<EngineIdentity>().Id() : 0;
}

} // namespace

// One dependency check. The worker writes the plain fields and then publishes them with a
// release store of `published`; a reader that acquires `published` as true sees them all.
struct LocalCloudPlatform::CheckState {
    // Written before the thread starts (its start orders them for the worker).
    DependencyOutcome outcome;
    int64_t startFrame = 0;
    uint64_t engineId = 0;
    // Written by the worker before the release.
    std::atomic<int> status{0};
    std::atomic<bool> failed{false};
    std::string failureMessage;
    std::thread::id producer;
    std::atomic<bool> published{false};
    // Main thread only.
    TaskCompletionSource<DependencyStatus> completion;
    bool settled = false;
};

LocalCloudPlatform::LocalCloudPlatform(std::shared_ptr<EventLog> log) : _log(std::move(log)) {
    if (!_log) throw ArgumentError("LocalCloudPlatform: the event log is null");
}

LocalCloudPlatform::~LocalCloudPlatform() {
    _guard.Reset();
    JoinWorker();
}

void LocalCloudPlatform::JoinWorker() {
    if (_worker.joinable()) _worker.join();
}

void LocalCloudPlatform::RunCheck(CheckState& state) {
    // The check may fail outright; the failure is published like a status, so the
    // check always settles.
    if (state.outcome.WorkMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(state.outcome.WorkMilliseconds));
    }
    try {
        if (state.outcome.Type == DependencyOutcome::Kind::Failure) {
            throw PlatformError(CheckFailedErrorCode, state.outcome.FailureMessage);
        }
        state.status.store(static_cast<int>(state.outcome.Status), std::memory_order_relaxed);
    } catch (const std::exception& e) {
        state.failureMessage = e.what();
        state.failed.store(true, std::memory_order_relaxed);
    }
    state.producer = std::this_thread::get_id();
    state.published.store(true, std::memory_order_release);
}

void LocalCloudPlatform::Settle(CheckState& state) {
    if (state.settled || !state.published.load(std::memory_order_acquire)) return;
    state.settled = true;
    if (state.failed.load(std::memory_order_relaxed)) {
        state.completion.TrySetException(std::make_exception_ptr(
            PlatformError(CheckFailedErrorCode, "The dependency check failed: " + state.failureMessage)));
    } else {
        state.completion.TrySetResult(
            static_cast<DependencyStatus>(state.status.load(std::memory_order_relaxed)));
    }
}

Task<DependencyStatus> LocalCloudPlatform::CheckAndFixDependenciesAsync() {
    const uint64_t engineId = CurrentEngineId();
    // A check left pending by an engine that shut down will never settle: start afresh.
    if (_check && !_check->settled && _check->engineId == engineId) return _check->completion.GetTask();
    if (engineId == 0) {
        return Task<DependencyStatus>::FromException(
            std::make_exception_ptr(InvalidOperationError("The dependency check needs a running engine")));
    }
    JoinWorker();
    auto state = std::make_shared<CheckState>();
    state->outcome = _outcome;
    state->startFrame = Time::FrameCount();
    state->engineId = engineId;
    _check = state;
    Task<DependencyStatus> task = state->completion.GetTask();

    try {
        _worker = std::thread([state] {
            RunCheck(*state);
            // Weak: a platform destroyed before the post is drained takes the check with it.
            MainThreadDispatcher::Post([weak = std::weak_ptr<CheckState>(state)] {
                auto s = weak.lock();
                // Never in the frame of the call, and never in another engine's frames.
                if (!s || s->engineId != CurrentEngineId() || Time::FrameCount() <= s->startFrame) return;
                Settle(*s);
            });
        });
    } catch (const std::system_error& e) {
        _check.reset();
        return Task<DependencyStatus>::FromException(std::make_exception_ptr(InvalidOperationError(
            std::string("The dependency check could not start its thread: ") + e.what())));
    }
    // The next frame settles the check whatever the post's timing: a worker still running
    // then is waited for, so the check always completes in that frame. Weak as well: only the
    // platform owns the check, so its destruction drops the result.
    RunAfterFrames(1, _guard, [this, weak = std::weak_ptr<CheckState>(state)] {
        auto s = weak.lock();
        if (!s) return;
        if (!s->published.load(std::memory_order_acquire) && _check == s) JoinWorker();
        Settle(*s);
    });
    return task;
}

bool LocalCloudPlatform::DependencyChecked() const {
    return _check && _check->published.load(std::memory_order_acquire);
}

std::optional<DependencyStatus> LocalCloudPlatform::CheckedStatus() const {
    if (!DependencyChecked() || _check->failed.load(std::memory_order_relaxed)) return std::nullopt;
    return static_cast<DependencyStatus>(_check->status.load(std::memory_order_relaxed));
}

std::thread::id LocalCloudPlatform::CheckThreadId() const {
    return DependencyChecked() ? _check->producer : std::thread::id();
}

void LocalCloudPlatform::SetDependencyOutcome(DependencyOutcome outcome) {
    _outcome = std::move(outcome);
    const bool available =
        _outcome.Type == DependencyOutcome::Kind::Status && _outcome.Status == DependencyStatus::Available;
    if (!available) {
        _remoteConfig.SetMode(RemoteConfigMode::Unavailable);
    } else if (_remoteConfig.Mode() == RemoteConfigMode::Unavailable) {
        _remoteConfig.SetMode(RemoteConfigMode::Available);
    }
}

void LocalCloudPlatform::LogEvent(std::string name, std::string parameterName, std::string value) {
    std::vector<Parameter> parameters;
    parameters.push_back(Parameter::Text(std::move(parameterName), std::move(value)));
    LogEvent(std::move(name), std::move(parameters));
}

void LocalCloudPlatform::LogEvent(std::string name, std::vector<Parameter> parameters) {
    if (name.empty()) {
        Debug::LogWarning("Cloud analytics: an event without a name was dropped");
        return;
    }
    _log->Record(EventBackend::CloudAnalytics, std::move(name), std::move(parameters));
}

bool LocalCloudPlatform::IsInstallationId(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(InstallationIdBytes) * 2) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string LocalCloudPlatform::NewInstallationId() {
    unsigned char bytes[InstallationIdBytes];
    if (RAND_bytes(bytes, InstallationIdBytes) != 1) {
        throw InvalidOperationError("The system random source failed; no installation id was made");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(InstallationIdBytes * 2);
    for (unsigned char b : bytes) {
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0x0f]);
    }
    return id;
}

Task<std::optional<std::string>> LocalCloudPlatform::GetInstallationIdAsync() {
    TaskCompletionSource<std::optional<std::string>> done;
    RunAfterFrames(1, _guard, [this, done]() mutable {
        if (_idError) {
            done.TrySetException(std::make_exception_ptr(*_idError));
            return;
        }
        if (_outcome.Type != DependencyOutcome::Kind::Status ||
            _outcome.Status != DependencyStatus::Available) {
            done.TrySetResult(std::optional<std::string>());
            return;
        }
        try {
            if (!_installationId) {
                std::optional<std::string> stored;
                if (_idStorage.Load) stored = _idStorage.Load();
                if (stored && IsInstallationId(*stored)) {
                    _installationId = std::move(stored);
                } else {
                    _installationId = NewInstallationId();
                    if (_idStorage.Save) _idStorage.Save(*_installationId);
                }
            }
            done.TrySetResult(std::optional<std::string>(*_installationId));
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    });
    return done.GetTask();
}

} // namespace engine::platform
