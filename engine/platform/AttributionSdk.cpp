/*
 * Turns attribution events and ad revenue into EventLog records under one backend. Start only
 * stores the configuration, whose presence is what marks the service as started; neither tracking
 * call looks at it, so records are written in call order whether or not Start has run.
 */
#include "engine/platform/AttributionSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine::platform {

LocalAttributionSdk::LocalAttributionSdk(std::shared_ptr<EventLog> log) : _log(std::move(log)) {
    if (!_log) throw ArgumentError("LocalAttributionSdk: the event log is null");
}

void LocalAttributionSdk::Start(const AttributionConfig& config) {
    if (_config) {
        Debug::LogWarning("Attribution: Start called again; ignored");
        return;
    }
    // Checked before anything is stored, so a refused Start leaves the service stopped and a later
    // call with a token can still succeed.
    if (config.AppToken.empty()) {
        Debug::LogError("Attribution: cannot start without an app token");
        return;
    }
    _config = config;
    // The token identifies the app at the service; it is not written to the log.
    Debug::Log(std::string("Attribution: started (local, nothing is sent), environment ") +
               (config.Environment == AttributionEnvironment::Production ? "production" : "sandbox"));
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& event) {
    if (event.Token.empty()) {
        ++_dropped;
        Debug::LogWarning("Attribution: an event without a token was dropped");
        return;
    }
    std::vector<EventParameter> params;
    params.reserve(event.CallbackParameters.size());
    // Parameters are copied in the order they were added, and a repeated key yields a repeated
    // parameter.
    for (const auto& [key, value] : event.CallbackParameters)
        params.push_back(EventParameter::Text(key, value));
    _log->Record(EventBackend::Attribution, event.Token, std::move(params));
}

// Nothing is filtered: zero revenue or empty texts are recorded too, and the dropped count never
// changes here.
void LocalAttributionSdk::TrackAdRevenue(const AdRevenue& revenue) {
    _log->Record(
        EventBackend::Attribution, std::string(AdRevenueEventName),
        {EventParameter::Text("source", revenue.Source), EventParameter::Double("revenue", revenue.Revenue),
         EventParameter::Text("currency", revenue.Currency), EventParameter::Text("network", revenue.Network),
         EventParameter::Text("ad_unit", revenue.AdUnit),
         EventParameter::Text("placement", revenue.Placement)});
}

} // namespace engine::platform
