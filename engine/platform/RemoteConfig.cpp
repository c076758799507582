/*
 * Turns JSON files and test values into a text map and hands it to readers in two steps. A fetch
 * or a live update stores the map in _fetched, and ActivateAsync moves it to _active, the map
 * GetValue reads, so readers see no change until an activation completes. The mode is consulted
 * through ServerValues, which yields either the merged map or an error. Fetches, activations and
 * live updates do their work in callbacks run some frames later, so they use the state of that
 * moment and not of the call.
 */
#include "engine/platform/RemoteConfig.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serial/Json.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::platform {

bool ConfigValue::AsBool() const {
    const std::string t = ToLowerAscii(TrimAscii(_text));
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

int64_t ConfigValue::AsLong() const {
    // Integer parsing goes first because a double holds whole numbers exactly only up to 2^53, so
    // a large integer would lose digits. Only text that is no int64_t takes the second way: "2.9"
    // gives 2 and "-2.9" gives -2.
    int64_t i = 0;
    if (TryParseInt64(_text, i)) return i;
    double d = 0;
    // Only a finite value inside the range converts; anything else is 0, never UB.
    if (TryParseDouble(_text, d) && std::isfinite(d) && d > -9.2233720368547758e18 &&
        d < 9.2233720368547758e18) {
        return static_cast<int64_t>(d);
    }
    return 0;
}

double ConfigValue::AsDouble() const {
    double d = 0;
    return TryParseDouble(_text, d) ? d : 0.0;
}

std::vector<std::byte> ConfigValue::AsBytes() const {
    std::vector<std::byte> out(_text.size());
    for (std::size_t i = 0; i < _text.size(); ++i)
        out[i] = static_cast<std::byte>(static_cast<unsigned char>(_text[i]));
    return out;
}

std::filesystem::path LocalRemoteConfig::OverridesFile() {
    return Application::PersistentDataPath() / FileName;
}

namespace {

std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return ToString(value.get<int64_t>());
    if (value.is_number_unsigned()) return ToString(value.get<uint64_t>());
    if (value.is_number_float()) return ToString(value.get<double>());
    return DumpJson(value);
}

// Adds the members of one file; a missing optional file adds nothing. Problems are logged
// with the file's name only: the folder may name the user.
void ReadValuesFile(const std::filesystem::path& file, bool required,
                    OrderedMap<std::string, std::string>& into) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (required)
            Debug::LogWarning("Remote configuration: " + file.filename().string() + " was not found");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json root;
    std::string error;
    if (!TryParseJson(text.str(), root, &error)) {
        Debug::LogError("Remote configuration: " + file.filename().string() + " is not valid JSON (" + error +
                        "); its values are ignored");
        return;
    }
    if (!root.is_object()) {
        Debug::LogError("Remote configuration: " + file.filename().string() +
                        " must hold one JSON object; its values are ignored");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        // A null member counts as absent, so it can't remove a key: with 1 for a key in the
        // defaults file and null in the overrides file, the key keeps "1".
        if (value.is_null()) continue;
        into.Set(key, TextOf(value));
    }
}

} // namespace

PlatformError LocalRemoteConfig::ModeError() const {
    if (_mode == RemoteConfigMode::Unavailable) {
        return PlatformError(UnavailableErrorCode, "The remote configuration service is unavailable.");
    }
    return PlatformError(_fetchErrorCode, _fetchErrorMessage);
}

// The error is set exactly when nullopt is returned, and callers rely on that to dereference it.
// An empty map is still a success: once fetched and activated, it clears the active keys.
std::optional<OrderedMap<std::string, std::string>>
LocalRemoteConfig::ServerValues(std::optional<PlatformError>& error) const {
    switch (_mode) {
    case RemoteConfigMode::Unavailable:
    case RemoteConfigMode::FetchError:
        error = ModeError();
        return std::nullopt;
    case RemoteConfigMode::AvailableWithoutKeys:
        return OrderedMap<std::string, std::string>{};
    case RemoteConfigMode::Available:
        break;
    }
    // The order of these steps is the precedence, since a later Set replaces the text of the same
    // key. A defaults file that is missing or malformed is logged, and the fetch still succeeds
    // with what the other sources give.
    OrderedMap<std::string, std::string> values;
    if (_defaultsFile) ReadValuesFile(*_defaultsFile, true, values);
    ReadValuesFile(OverridesFile(), false, values);
    for (const auto& [key, value] : _testValues)
        values.Set(key, value);
    return values;
}

Task<> LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    // Written as a negated >= so that NaN is refused too. This failure is returned at once,
    // without counting a fetch or changing the status.
    if (!(cacheExpirationSeconds >= 0) || !std::isfinite(cacheExpirationSeconds)) {
        return Task<>::FromException(std::make_exception_ptr(PlatformError(
            InvalidArgumentErrorCode, "The cache expiration must be a finite number of seconds >= 0.")));
    }
    // Calls later answered from the cache or ending in failure are counted as well.
    ++_fetchCount;
    _status = FetchStatus::Pending;
    TaskCompletionSource<> done;
    RunAfterFrames(_delayFrames, _guard, [this, done, cacheExpirationSeconds]() mutable {
        const int64_t now = UtcNowUnixSeconds();
        // The age is in whole seconds: after a success at 1000 with an expiration of 60, a fetch
        // at 1059 is cached and one at 1060 reads the sources again. A cached answer leaves
        // _fetched as it is, so an activation after it may find nothing new.
        const bool cached = _lastSuccessUnixSeconds && cacheExpirationSeconds > 0 &&
                            static_cast<double>(now - *_lastSuccessUnixSeconds) < cacheExpirationSeconds;
        if (cached) {
            _status = FetchStatus::Success;
            done.TrySetResult();
            return;
        }
        std::optional<PlatformError> error;
        auto values = ServerValues(error);
        // A failed fetch keeps the earlier _fetched values and the time of the last success, so
        // those values can still be activated.
        if (!values) {
            _status = FetchStatus::Failure;
            _lastError = error;
            done.TrySetException(std::make_exception_ptr(*error));
            return;
        }
        _fetched = std::move(*values);
        _status = FetchStatus::Success;
        _lastError.reset();
        _lastSuccessUnixSeconds = now;
        done.TrySetResult();
    });
    return done.GetTask();
}

Task<bool> LocalRemoteConfig::ActivateAsync() {
    TaskCompletionSource<bool> done;
    // _fetched is examined when the callback runs, so a fetch that completes during the delay is
    // activated too.
    RunAfterFrames(_delayFrames, _guard, [this, done]() mutable {
        if (!_fetched) {
            done.TrySetResult(false);
            return;
        }
        // The whole map is replaced, so keys missing from the new values disappear. The reset is
        // needed because a moved-from optional still counts as holding a value, and the next
        // activation would then return true with unspecified contents.
        _active = std::move(*_fetched);
        _fetched.reset();
        done.TrySetResult(true);
    });
    return done.GetTask();
}

ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    const std::string* v = _active.Find(std::string(key));
    // The default value has the source Static, which lets a caller tell a missing key from a
    // delivered empty text.
    if (v == nullptr) return {};
    return ConfigValue(*v, ConfigValueSource::Remote);
}

void LocalRemoteConfig::SetFetchError(int32_t code, std::string message) {
    _mode = RemoteConfigMode::FetchError;
    _fetchErrorCode = code;
    _fetchErrorMessage = std::move(message);
}

// Like the other typed setters, this changes only what the server side holds; readers see it after
// the next fetch or live update and an activation.
void LocalRemoteConfig::SetString(std::string key, std::string value) {
    _testValues.Set(std::move(key), std::move(value));
}

void LocalRemoteConfig::SetBool(std::string key, bool value) {
    _testValues.Set(std::move(key), value ? "true" : "false");
}

void LocalRemoteConfig::SetLong(std::string key, int64_t value) {
    _testValues.Set(std::move(key), ToString(value));
}

void LocalRemoteConfig::SetDouble(std::string key, double value) {
    _testValues.Set(std::move(key), ToString(value));
}

void LocalRemoteConfig::PushLiveUpdate() {
    RunAfterFrames(1, _guard, [this] {
        ConfigUpdate update;
        auto values = ServerValues(update.Error);
        if (values) {
            // Values are compared as text, so "1" and "1.0" count as different. This pass finds
            // new and changed keys, the next one removed keys: with a=1, b=2 active and a=1, c=3
            // fetched, the report is c, then b.
            for (const auto& [key, value] : *values) {
                const std::string* old = _active.Find(key);
                if (old == nullptr || *old != value) update.UpdatedKeys.push_back(key);
            }
            for (const auto& [key, value] : _active) {
                if (!values->ContainsKey(key)) update.UpdatedKeys.push_back(key);
            }
            // Moved only after both passes have read the map, and before the event is raised, so a
            // handler that calls ActivateAsync finds the new values waiting.
            _fetched = std::move(*values);
        }
        RaiseConfigUpdated(update);
    });
}

void LocalRemoteConfig::PushLiveUpdateError(int32_t code, std::string message) {
    RunAfterFrames(1, _guard, [this, code, message = std::move(message)] {
        ConfigUpdate update;
        update.Error = PlatformError(code, message);
        RaiseConfigUpdated(update);
    });
}

} // namespace engine::platform
