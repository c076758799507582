#pragma once
// The framework's gate to the cloud app platform: runs the platform's dependency check at
// start-up, says whether the platform is available (at once, or after waiting for the
// check), logs the device's installation id, and sends analytics events to the platform
// once it is known to be available.
//
// The check's outcome may be produced on another thread, so the two flags are atomics:
// IsAvailable is written before DependencyChecked, which is published with a release store
// and read with an acquire load. Everything else runs on the main thread.

#include "engine/async/Task.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/CloudPlatform.h"
#include "framework/core/ManagerLifetime.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class CloudAppManager {
public:
    CloudAppManager() = default;
    ~CloudAppManager();
    CloudAppManager(const CloudAppManager&) = delete;
    CloudAppManager& operator=(const CloudAppManager&) = delete;

    // Starts the dependency check and the installation-id lookup; waits for neither.
    void Initialize();

    bool IsAvailable() const { return _isAvailable.load(std::memory_order_acquire); }
    bool DependencyChecked() const { return _dependencyChecked.load(std::memory_order_acquire); }

    // IsAvailable once the check has ended (at once when it has). When the manager goes
    // first, the wait yields false and raises nothing.
    engine::Task<bool> IsAvailableAsync();
    // The installation id, or none when the platform is not available.
    engine::Task<std::optional<std::string>> GetInstallationIdAsync();

    // Each call waits on its own for the check, then sends the event with text parameters,
    // or drops it silently when the platform is not available.
    void LogEvent(std::string eventName, std::string key, std::string value);
    void LogEvent(std::string eventName, engine::OrderedMap<std::string, std::string> data);

private:
    engine::Task<> CheckDependencies();
    engine::Task<> LogInstallationId();
    engine::Task<> SendWhenAvailable(std::string eventName,
                                     std::vector<engine::platform::Parameter> parameters);
    void OnDependencyChecked(engine::platform::DependencyStatus status);
    void SettleUnavailable();

    std::atomic<bool> _isAvailable{false};
    std::atomic<bool> _dependencyChecked{false};
    ManagerLifetime _lifetime;
};

} // namespace framework
