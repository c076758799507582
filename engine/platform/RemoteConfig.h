#pragma once
// The cloud platform's remote configuration: values fetched from the service, activated,
// then read by key in a typed form; a live-update event tells that newer values were
// fetched. LocalRemoteConfig is the stand-in: its "server" is a defaults file given by the
// program plus an optional overrides file in the data folder, plus values set by tests.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/Deferred.h"
#include "engine/platform/PlatformError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

enum class ConfigValueSource {
    Static, // no value for the key: the conversions give "", false, 0, 0.0 and no bytes
    Remote, // a value the service delivered
};

// One value in its text form, with the service's conversions. They never fail: a text
// that is not a number reads as 0.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ConfigValueSource source) : _text(std::move(text)), _source(source) {}

    const std::string& AsString() const { return _text; }
    // "1", "true", "t", "yes", "y" and "on", in any case, are true; any other text is false.
    bool AsBool() const;
    // A decimal integer; a number with a fraction is cut towards zero; otherwise 0.
    int64_t AsLong() const;
    double AsDouble() const;
    std::vector<std::byte> AsBytes() const; // the text's UTF-8 bytes
    ConfigValueSource Source() const { return _source; }

private:
    std::string _text;
    ConfigValueSource _source = ConfigValueSource::Static;
};

// What a live update reports: the keys whose fetched values differ from the active ones,
// or the error that stopped the update.
struct ConfigUpdate {
    std::vector<std::string> UpdatedKeys;
    std::optional<PlatformError> Error;
};

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

class RemoteConfigInstance {
public:
    virtual ~RemoteConfigInstance() = default;

    // Fetches the server's values, unless the last successful fetch is younger than
    // cacheExpirationSeconds (0: always fetch). Fails with PlatformError.
    virtual Task<> FetchAsync(double cacheExpirationSeconds) = 0;
    Task<> FetchAsync() { return FetchAsync(0); }
    // Makes the last fetched values the active ones: true when there were fetched values
    // not yet activated.
    virtual Task<bool> ActivateAsync() = 0;
    // The active keys, in the service's order.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;

    // Raised on the main thread when newer values were fetched (or an update failed).
    Event<RemoteConfigInstance, const ConfigUpdate&> OnConfigUpdated;

protected:
    // Implementations raise the event through this.
    void RaiseConfigUpdated(const ConfigUpdate& update) const { OnConfigUpdated.Invoke(update); }
};

enum class RemoteConfigMode {
    Available,            // fetches deliver the files and the test values
    AvailableWithoutKeys, // fetches succeed, and the server holds no keys
    Unavailable,          // the service is not there: fetches fail with UnavailableErrorCode
    FetchError,           // fetches fail with the scripted code and message
};

class LocalRemoteConfig final : public RemoteConfigInstance {
public:
    static constexpr std::string_view FileName = "remote_config.json";
    static constexpr int32_t UnavailableErrorCode = 14;
    static constexpr int32_t InvalidArgumentErrorCode = 3;

    LocalRemoteConfig() = default;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    // The overrides file: remote_config.json in the data folder. Always this path.
    static std::filesystem::path OverridesFile();

    Task<> FetchAsync(double cacheExpirationSeconds) override;
    using RemoteConfigInstance::FetchAsync;
    Task<bool> ActivateAsync() override;
    std::vector<std::string> Keys() const override { return _active.Keys(); }
    ConfigValue GetValue(std::string_view key) const override;
    FetchStatus LastFetchStatus() const override { return _status; }

    // Scripting. Files are read at each fetch: a JSON object whose members are the keys;
    // strings, numbers and booleans become their text, other values their JSON text.
    // Later sources win: defaults file, then overrides file, then the values set here.
    void SetDefaultsFile(std::optional<std::filesystem::path> file) { _defaultsFile = std::move(file); }
    void SetMode(RemoteConfigMode mode) { _mode = mode; }
    RemoteConfigMode Mode() const { return _mode; }
    // Switches to FetchError with this code and message.
    void SetFetchError(int32_t code, std::string message);
    // Frames before a fetch or an activation completes (at least 1; 1 by default).
    void SetDelayFrames(int frames) { _delayFrames = frames < 1 ? 1 : frames; }
    void SetString(std::string key, std::string value);
    void SetBool(std::string key, bool value);
    void SetLong(std::string key, int64_t value);
    void SetDouble(std::string key, double value);
    void RemoveValue(const std::string& key) { _testValues.Remove(key); }
    // At the next frame: the newest values are fetched and OnConfigUpdated reports the keys
    // that changed (in the Unavailable and FetchError modes it reports the mode's error).
    void PushLiveUpdate();
    // At the next frame: OnConfigUpdated reports this error; the fetched values stay.
    void PushLiveUpdateError(int32_t code, std::string message);

    const std::optional<PlatformError>& LastError() const { return _lastError; }
    int FetchCount() const { return _fetchCount; }

private:
    // What the server holds now, or the error that stops a fetch.
    std::optional<OrderedMap<std::string, std::string>>
    ServerValues(std::optional<PlatformError>& error) const;
    PlatformError ModeError() const;

    std::optional<std::filesystem::path> _defaultsFile;
    RemoteConfigMode _mode = RemoteConfigMode::Available;
    int32_t _fetchErrorCode = 0;
    std::string _fetchErrorMessage;
    int _delayFrames = 1;
    OrderedMap<std::string, std::string> _testValues;
    std::optional<OrderedMap<std::string, std::string>> _fetched; // fetched, not yet activated
    OrderedMap<std::string, std::string> _active;
    FetchStatus _status = FetchStatus::NoFetchYet;
    std::optional<PlatformError> _lastError;
    std::optional<int64_t> _lastSuccessUnixSeconds;
    int _fetchCount = 0;
    LifetimeGuard _guard;
};

} // namespace engine::platform
