#pragma once
// Values set on the cloud platform's servers: fetched once at start-up (fresh, never from
// the cache), activated, kept current by the service's live updates, and read by key.
// Before the fetch has succeeded every lookup yields no value, and callers keep their own
// defaults. IsReady rises when the attempt ends, whatever its outcome; there is no time-out
// and no retry. Main thread only.

#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/platform/RemoteConfig.h"
#include "framework/core/CloudAppManager.h"
#include "framework/core/ManagerLifetime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class RemoteConfig {
public:
    RemoteConfig() = default;
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Keeps the cloud app manager and starts the fetch. Without one nothing happens, and the
    // manager stays not ready for the run.
    void Initialize(std::weak_ptr<CloudAppManager> cloudApp);

    bool IsReady() const { return _isReady; }
    bool IsValid() const { return _hasActiveConfig; }
    int32_t GetErrorCode() const { return _errorCode; }
    const std::string& GetErrorMessage() const { return _errorMessage; }

    // Without active values: false / no value. Otherwise the service's answer, also for a
    // key it does not hold (test HasKey first to tell them apart).
    bool HasKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<int64_t> GetLong(std::string_view key) const;
    std::optional<double> GetDouble(std::string_view key) const;
    std::optional<std::vector<std::byte>> GetByteArray(std::string_view key) const;

private:
    engine::Task<> UpdateRemoteConfigAsync(std::shared_ptr<CloudAppManager> cloudApp);
    engine::Task<> FetchAndActivate(std::shared_ptr<CloudAppManager> cloudApp);
    void OnConfigUpdated(const engine::platform::ConfigUpdate& update);
    std::optional<engine::platform::ConfigValue> ActiveValue(std::string_view key) const;

    std::weak_ptr<CloudAppManager> _cloudApp;
    bool _hasActiveConfig = false;
    int32_t _errorCode = 0;
    std::string _errorMessage;
    bool _isReady = false;
    engine::ScopedSubscription _liveUpdates;
    ManagerLifetime _lifetime;
};

} // namespace framework
