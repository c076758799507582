/*
 * An event passes through three steps: its name is looked up in the token table, its parameters
 * are attached in the configured form, and the result is handed to the attribution service. The
 * table and the form come from one process-wide configuration that Initialize stores, so the event
 * path depends on it having run. Ad revenue takes its own path and reads none of that state.
 */
#include "framework/core/AttributionTracker.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/platform/Platform.h"

namespace framework {
namespace {

using engine::Debug;
using engine::platform::AttributionEnvironment;
using engine::platform::Platform;

// A function-local static, created on first use and empty until Initialize fills it. It is
// returned by reference so that callers can assign, test or reset it in place.
std::optional<AttributionConfig>& StoredConfig() {
    static std::optional<AttributionConfig> config;
    return config;
}

std::string_view LogLevelName(AttributionLogLevel level) {
    switch (level) {
    case AttributionLogLevel::Verbose:
        return "Verbose";
    case AttributionLogLevel::Debug:
        return "Debug";
    case AttributionLogLevel::Info:
        return "Info";
    case AttributionLogLevel::Warn:
        return "Warn";
    case AttributionLogLevel::Error:
        return "Error";
    case AttributionLogLevel::Assert:
        return "Assert";
    case AttributionLogLevel::Suppress:
        return "Suppress";
    }
    return "Unknown";
}

constexpr std::string_view kEntryOpen = "\"";
constexpr std::string_view kEntryMiddle = "\":\"";
constexpr std::string_view kEntryClose = "\"";
constexpr std::string_view kEntrySeparator = ",";
constexpr std::string_view kPrefix = "{";
constexpr std::string_view kSuffix = "}";

} // namespace

void AttributionTracker::Initialize(AttributionConfig config) {
    // Copied first, because the next statement moves config away and the token is still needed for
    // the service's own settings.
    const std::string appToken = config.appToken;
    StoredConfig() = std::move(config);
    Debug::Log("Attribution: initialising");

    engine::platform::AttributionConfig sdk;
    sdk.AppToken = appToken;
    sdk.Environment = AttributionEnvironment::Production;
    sdk.AllowSuppressLogLevel = false;
    // The service logs at Info whatever the settings hold.
    sdk.LogLevel = AttributionLogLevel::Info;
    sdk.OpenDeferredDeepLinks = true;
    sdk.AdServicesAttribution = true;
    sdk.ReadAdvertisingId = true;
    sdk.StoreNetworkAttribution = true;
    Debug::Log(engine::Format("Attribution: environment {0}, log level {1}", "production",
                              LogLevelName(sdk.LogLevel)));
    Platform::Attribution().Start(sdk);
    Debug::Log("Attribution: started");
}

void AttributionTracker::SendEvent(std::string eventName, std::string key, std::string value) {
    // A single pair is wrapped in a map so that both overloads share one lookup and one formatting
    // path.
    engine::OrderedMap<std::string, std::string> data;
    data.Set(std::move(key), std::move(value));
    SendEvent(std::move(eventName), data);
}

void AttributionTracker::SendEvent(std::string eventName,
                                   const engine::OrderedMap<std::string, std::string>& data) {
    std::string token;
    // This check also protects Send, which reads the stored configuration without testing it: a
    // token is found only when a configuration exists.
    if (!TryGetEventToken(eventName, token)) return;
    Send(token, data);
}

void AttributionTracker::Send(const std::string& token,
                              const engine::OrderedMap<std::string, std::string>& data) {
    engine::platform::AttributionEvent event(token);
    // With level=3 and mode=easy, the separate form attaches two callback parameters, level and
    // mode. The packed form attaches one, event_content, holding both as text.
    if (StoredConfig()->eventLogColumnSeparate) {
        for (const auto& [key, value] : data)
            event.AddCallbackParameter(key, value);
    } else {
        event.AddCallbackParameter(std::string(EventContentKey), FormatParameters(data));
    }
    Platform::Attribution().TrackEvent(event);
}

bool AttributionTracker::TryGetEventToken(std::string_view eventName, std::string& token) {
    // Cleared up front, so every false return leaves the caller an empty token and not an earlier
    // one.
    token.clear();
    const auto& config = StoredConfig();
    if (!config) {
        Debug::LogError("Attribution: an event was sent before the tracker was initialised; dropped");
        return false;
    }
    if (eventName.empty()) {
        Debug::LogError("Attribution: an event without a name was dropped");
        return false;
    }
    const std::string* found = config->eventTokens.Find(std::string(eventName));
    // Returns without a log line, unlike the two cases above: the table decides which events this
    // service gets, so a name absent from it is an ordinary outcome.
    if (found == nullptr) return false;
    token = *found;
    return true;
}

std::string AttributionTracker::FormatParameters(const engine::OrderedMap<std::string, std::string>& data) {
    std::string out(kPrefix);
    bool first = true;
    for (const auto& [key, value] : data) {
        // The separator goes before every entry but the first, so none trails. Empty data gives
        // {}, and level=3 with mode=easy gives {"level":"3","mode":"easy"}, in the map's iteration
        // order.
        if (!first) out.append(kEntrySeparator);
        first = false;
        out.append(kEntryOpen).append(key).append(kEntryMiddle).append(value).append(kEntryClose);
    }
    out.append(kSuffix);
    return out;
}

void AttributionTracker::TrackAdRevenue(const engine::platform::AdInfo& info) {
    engine::platform::AdRevenue revenue{std::string(AdRevenueSource)};
    // The amount is passed on unconverted and labelled with the fixed currency, so info.revenue
    // has to be in US dollars already.
    revenue.SetRevenue(info.revenue, std::string(AdRevenueCurrency));
    revenue.Network = info.networkName;
    revenue.AdUnit = info.adUnitId;
    revenue.Placement = info.placement;
    Platform::Attribution().TrackAdRevenue(revenue);
}

bool AttributionTracker::IsConfigured() {
    return StoredConfig().has_value();
}

void AttributionTracker::ResetForTests() {
    StoredConfig().reset();
}

} // namespace framework
