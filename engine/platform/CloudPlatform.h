#pragma once
// The cloud app platform: its dependency check, its analytics, the device's installation
// id and its remote configuration. LocalCloudPlatform is the stand-in: the check runs on a
// worker thread, as the real one may; events go to an EventLog (memory and events.jsonl);
// nothing is sent.

#include "engine/async/Task.h"
#include "engine/platform/Deferred.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PlatformError.h"
#include "engine/platform/RemoteConfig.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::platform {

// The first value is the only available one.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view ToString(DependencyStatus status);

// A cloud analytics parameter: text, double or 64-bit integer.
using Parameter = EventParameter;

class CloudPlatform {
public:
    virtual ~CloudPlatform() = default;

    // Completes on the main thread; the status itself may be produced on another thread.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void LogEvent(std::string name, std::string parameterName, std::string value) = 0;
    virtual void LogEvent(std::string name, std::vector<Parameter> parameters) = 0;
    // The installation id of this device; none when the platform reported itself unavailable.
    virtual Task<std::optional<std::string>> GetInstallationIdAsync() = 0;
    virtual RemoteConfigInstance& RemoteConfig() = 0;
};

// How the stand-in's dependency check ends.
struct DependencyOutcome {
    enum class Kind { Status, Failure };
    Kind Type = Kind::Status;
    DependencyStatus Status = DependencyStatus::Available;
    std::string FailureMessage;
    // How long the worker takes (a slow device); the task still completes at the next frame.
    int WorkMilliseconds = 0;

    static DependencyOutcome Available() { return {}; }
    static DependencyOutcome Unavailable(DependencyStatus status = DependencyStatus::UnavailableOther) {
        return {Kind::Status, status, {}, 0};
    }
    // The check fails outright: its task faults with PlatformError(CheckFailedErrorCode).
    static DependencyOutcome Failure(std::string message) {
        return {Kind::Failure, DependencyStatus::UnavailableOther, std::move(message), 0};
    }
};

// Where the installation id is kept between runs. The engine does not own the save store,
// so whoever does hands in these two functions; without them the id lasts for the run.
struct InstallationIdStorage {
    std::function<std::optional<std::string>()> Load;
    std::function<void(const std::string&)> Save;
};

class LocalCloudPlatform final : public CloudPlatform {
public:
    static constexpr int32_t CheckFailedErrorCode = 13;
    // Bytes of randomness in an installation id (written as twice as many hex digits).
    static constexpr int InstallationIdBytes = 16;

    explicit LocalCloudPlatform(std::shared_ptr<EventLog> log = std::make_shared<EventLog>());
    ~LocalCloudPlatform() override; // joins the check's worker thread
    LocalCloudPlatform(const LocalCloudPlatform&) = delete;
    LocalCloudPlatform& operator=(const LocalCloudPlatform&) = delete;

    // The worker thread starts at the call; the task completes in the update phase of the
    // next frame, whichever of the worker's post and that frame comes first. A call while
    // a check is pending returns the pending check. Without a running engine, or without a
    // thread for the worker, the task fails with InvalidOperationError.
    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    // An event without a name is dropped with a warning.
    void LogEvent(std::string name, std::string parameterName, std::string value) override;
    void LogEvent(std::string name, std::vector<Parameter> parameters) override;
    // Completes at the next frame. The id is loaded from the storage, or made (random hex)
    // and saved there when the storage holds none, or one that is not an id.
    Task<std::optional<std::string>> GetInstallationIdAsync() override;
    RemoteConfigInstance& RemoteConfig() override { return _remoteConfig; }

    // Scripting. An unavailable outcome (or a failure) also makes the remote configuration
    // unavailable, and an available one makes it available again.
    void SetDependencyOutcome(DependencyOutcome outcome);
    void SetInstallationIdStorage(InstallationIdStorage storage) { _idStorage = std::move(storage); }
    // The next id requests fail with this error (none: they succeed again).
    void SetInstallationIdError(std::optional<PlatformError> error) { _idError = std::move(error); }

    // The last check as its worker published it (a release store), read on the main thread
    // with an acquire load: once DependencyChecked is true, the worker's outcome is visible.
    // CheckedStatus is none before the check and after an outright failure.
    bool DependencyChecked() const;
    std::optional<DependencyStatus> CheckedStatus() const;
    // The thread that produced the last check's outcome (valid once DependencyChecked).
    std::thread::id CheckThreadId() const;

    LocalRemoteConfig& LocalConfig() { return _remoteConfig; }
    EventLog& Log() { return *_log; }

    // 32 lower-case hex digits.
    static bool IsInstallationId(std::string_view text);
    // A fresh id from the system's random source; throws InvalidOperationError when it fails.
    static std::string NewInstallationId();

private:
    struct CheckState;
    static void RunCheck(CheckState& state);
    static void Settle(CheckState& state);
    void JoinWorker();

    std::shared_ptr<EventLog> _log;
    LocalRemoteConfig _remoteConfig;
    DependencyOutcome _outcome;
    std::shared_ptr<CheckState> _check;
    std::thread _worker;
    InstallationIdStorage _idStorage;
    std::optional<std::string> _installationId;
    std::optional<PlatformError> _idError;
    LifetimeGuard _guard;
};

} // namespace engine::platform
