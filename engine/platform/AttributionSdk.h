#pragma once
// The attribution service: started once with the app's configuration, it takes events
// (by event token, with callback parameters) and ad revenue. LocalAttributionSdk is the
// stand-in: it records every call in an EventLog (memory and events.jsonl) and sends
// nothing.

#include "engine/platform/EventLog.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

enum class AttributionEnvironment { Sandbox, Production };

enum class AttributionLogLevel {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7
};

struct AttributionConfig {
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
    bool AllowSuppressLogLevel = false;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool OpenDeferredDeepLinks = false;
    // Options only one mobile system reads; kept so that the configuration is complete.
    bool AdServicesAttribution = false;
    bool ReadAdvertisingId = false;
    bool StoreNetworkAttribution = false;
};

struct AttributionEvent {
    std::string Token;
    std::vector<std::pair<std::string, std::string>> CallbackParameters; // in the order added

    explicit AttributionEvent(std::string token = {}) : Token(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        CallbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

struct AdRevenue {
    std::string Source;
    double Revenue = 0;
    std::string Currency;
    std::string Network;
    std::string AdUnit;
    std::string Placement;

    explicit AdRevenue(std::string source = {}) : Source(std::move(source)) {}
    void SetRevenue(double revenue, std::string currency) {
        Revenue = revenue;
        Currency = std::move(currency);
    }
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

class LocalAttributionSdk final : public AttributionSdk {
public:
    // The record name of ad revenue (events are recorded under their token).
    static constexpr std::string_view AdRevenueEventName = "ad_revenue";

    explicit LocalAttributionSdk(std::shared_ptr<EventLog> log = std::make_shared<EventLog>());

    // An empty app token is refused with an error, as the service does; the SDK stays stopped.
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return _config.has_value(); }
    // An event without a token is dropped with a warning. Events and revenue before Start
    // are kept: the service queues them until it starts.
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;

    const std::optional<AttributionConfig>& Config() const { return _config; }
    EventLog& Log() { return *_log; }
    int DroppedEvents() const { return _dropped; }

private:
    std::shared_ptr<EventLog> _log;
    std::optional<AttributionConfig> _config;
    int _dropped = 0;
};

} // namespace engine::platform
