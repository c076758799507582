#pragma once
// The analytics service's own remote values, each read with a caller's default, and a
// routine that asks the service every 30 seconds of game time to announce updated values.
// Until the service reports its values ready every lookup yields no value, also when a
// default is given (the default only serves the service as its fallback for an absent key).
// Main thread only.

#include "engine/async/Task.h"
#include "framework/core/ManagerLifetime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace framework {

class AnalyticsRemoteConfig {
public:
    static constexpr float PollIntervalSeconds = 30.0f;

    AnalyticsRemoteConfig() = default;
    ~AnalyticsRemoteConfig();
    AnalyticsRemoteConfig(const AnalyticsRemoteConfig&) = delete;
    AnalyticsRemoteConfig& operator=(const AnalyticsRemoteConfig&) = delete;

    // Starts the polling routine; it runs until the manager goes.
    void Initialize();

    std::optional<std::string> GetString(std::string key, std::string defaultValue) const;
    // The remote text parsed as the type: a text that is not one raises FormatError (or
    // OverflowError for an integer out of range) to the caller.
    std::optional<bool> GetBool(std::string key, bool defaultValue) const;
    std::optional<int64_t> GetLong(std::string key, int64_t defaultValue) const;
    std::optional<double> GetDouble(std::string key, double defaultValue) const;

private:
    engine::Task<> PollRemoteValues(float intervalSeconds);

    ManagerLifetime _lifetime;
};

} // namespace framework
