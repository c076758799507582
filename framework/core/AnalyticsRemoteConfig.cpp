/*
 * Each typed lookup asks the analytics service for a value as text and parses that text here, so
 * the caller's default travels to the service as text too and comes back through the same parser.
 * No value is cached: every lookup checks readiness and reads again. Separately, Initialize starts
 * a polling coroutine that shares only the lifetime object with the destructor, which ends it.
 */
#include "framework/core/AnalyticsRemoteConfig.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/platform/Platform.h"

#include <string_view>

namespace framework {
namespace {

using engine::platform::Platform;

std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const auto first = s.find_first_not_of(space);
    // Text of nothing but white space must stop here, since there is no first character to cut
    // from. Otherwise both ends count: " true\n" gives first 1 and last 4, so 4 characters are
    // kept.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the device's locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool ParseBool(std::string_view text) {
    const std::string_view t = Trim(text);
    if (EqualsIgnoringCase(t, "true")) return true;
    if (EqualsIgnoringCase(t, "false")) return false;
    // Quotes the untrimmed text, so stray spaces stay visible in the message.
    throw engine::FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

double ParseDouble(std::string_view text) {
    double value = 0;
    if (!engine::TryParseDouble(text, value)) {
        throw engine::FormatError("The input string '" + std::string(text) +
                                  "' was not in a correct format.");
    }
    return value;
}

std::optional<std::string> RemoteText(const std::string& key, const std::string& fallback) {
    auto& analytics = Platform::Analytics();
    if (!analytics.IsRemoteConfigsReady()) return std::nullopt;
    return analytics.GetRemoteConfigsValueAsString(key, fallback);
}

} // namespace

AnalyticsRemoteConfig::~AnalyticsRemoteConfig() {
    _lifetime.End();
}

void AnalyticsRemoteConfig::Initialize() {
    PollRemoteValues(PollIntervalSeconds).Forget();
}

engine::Task<> AnalyticsRemoteConfig::PollRemoteValues(float intervalSeconds) {
    while (!_lifetime.IsEnded()) {
        // The wait comes before the announcement, so the first one is made a full interval after
        // Initialize. The lifetime's token lets the destructor cut the wait short.
        engine::Task<> wait = engine::Delay(intervalSeconds, engine::Time::Scaled(), _lifetime.Token());
        co_await wait;
        Platform::Analytics().NotifyRemoteConfigsUpdated();
    }
}

std::optional<std::string> AnalyticsRemoteConfig::GetString(std::string key, std::string defaultValue) const {
    return RemoteText(key, defaultValue);
}

std::optional<bool> AnalyticsRemoteConfig::GetBool(std::string key, bool defaultValue) const {
    auto text = RemoteText(key, engine::ToString(defaultValue));
    // Not ready is answered before parsing, so it yields no value instead of a format error.
    if (!text) return std::nullopt;
    return ParseBool(*text);
}

std::optional<int64_t> AnalyticsRemoteConfig::GetLong(std::string key, int64_t defaultValue) const {
    auto text = RemoteText(key, engine::ToString(defaultValue));
    if (!text) return std::nullopt;
    return engine::ParseInt64(*text);
}

std::optional<double> AnalyticsRemoteConfig::GetDouble(std::string key, double defaultValue) const {
    auto text = RemoteText(key, engine::ToString(defaultValue));
    if (!text) return std::nullopt;
    return ParseDouble(*text);
}

} // namespace framework
