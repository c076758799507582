#pragma once
// The attribution service as the framework uses it: started once from the project's
// attribution settings, it turns analytics events into the service's events by looking up
// each event name in a token table, attaches the parameters (one callback parameter each,
// or all packed into one), and reports the revenue of every paid ad impression.
//
// The configuration is class-wide: set by the first Initialize of the run and shared by any
// tracker. Main thread only.

#include "engine/core/OrderedMap.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AttributionSdk.h"

#include <optional>
#include <string>
#include <string_view>

namespace framework {

using AttributionLogLevel = engine::platform::AttributionLogLevel;

// The tracker's settings, taken from the project settings' attribution fields.
struct AttributionConfig {
    std::string appToken;
    AttributionLogLevel logLevel = AttributionLogLevel::Info; // carried, not applied
    bool eventLogColumnSeparate = false;                      // false: parameters packed into one
    bool eventTokenChecker = true;                            // carried, not read
    engine::OrderedMap<std::string, std::string> eventTokens; // event name -> event token

    AttributionConfig() = default;
    AttributionConfig(std::string appToken, AttributionLogLevel logLevel, bool eventLogColumnSeparate,
                      bool eventTokenChecker, engine::OrderedMap<std::string, std::string> eventTokens)
        : appToken(std::move(appToken)), logLevel(logLevel), eventLogColumnSeparate(eventLogColumnSeparate),
          eventTokenChecker(eventTokenChecker), eventTokens(std::move(eventTokens)) {}
};

class AttributionTracker {
public:
    // The one callback parameter of an event whose parameters are packed.
    static constexpr std::string_view EventContentKey = "event_content";
    static constexpr std::string_view AdRevenueSource = "ads_mediation";
    static constexpr std::string_view AdRevenueCurrency = "USD";

    // Stores the configuration and starts the service. The app token is never logged.
    void Initialize(AttributionConfig config);

    // Sends the event when its name has a token; a name without one is dropped silently.
    // Before Initialize, or with an empty name, the event is dropped with an error line.
    void SendEvent(std::string eventName, std::string key, std::string value);
    void SendEvent(std::string eventName, const engine::OrderedMap<std::string, std::string>& data);

    // Works before Initialize: the revenue does not depend on the configuration.
    static void TrackAdRevenue(const engine::platform::AdInfo& info);

    static bool IsConfigured();
    static void ResetForTests();

private:
    static bool TryGetEventToken(std::string_view eventName, std::string& token);
    // The packed form of parameters: {"key":"value","key2":"value2"}, copied unchanged.
    static std::string FormatParameters(const engine::OrderedMap<std::string, std::string>& data);
    static void Send(const std::string& token, const engine::OrderedMap<std::string, std::string>& data);
};

} // namespace framework
