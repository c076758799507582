/*
 * Records design events and ad revenue as entries in a shared EventLog and serves remote values
 * from a local table. Initialize opens the gate for design events and, a frame later, marks the
 * remote values ready and announces them. Ad revenue takes a separate path: subscriptions to the
 * ads service's revenue events write straight to the log, without passing that gate.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/core/Debug.h"
#include "engine/platform/AdsSdk.h"

namespace engine::platform {

LocalAnalyticsSdk::LocalAnalyticsSdk(std::shared_ptr<EventLog> log) : _log(std::move(log)) {
    // Tests the member because the parameter has already been moved from.
    if (!_log) throw ArgumentError("LocalAnalyticsSdk: the event log is null");
}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    // The ads service may outlive this one: its callbacks must not reach a dead recorder.
    for (auto& s : _adSubscriptions)
        s.Dispose();
}

void LocalAnalyticsSdk::Initialize() {
    if (_initialized) {
        Debug::LogWarning("Analytics: Initialize called again; ignored");
        return;
    }
    // Set before the callback is scheduled, so a repeated call cannot schedule a second
    // announcement.
    _initialized = true;
    Debug::Log("Analytics: initialised (local, nothing is sent)");
    RunAfterFrames(1, _guard, [this] {
        // Availability is read when the callback runs, so switching it off just after Initialize
        // still keeps the values from becoming ready.
        if (!_remoteAvailable) return;
        _remoteReady = true;
        RaiseRemoteConfigsUpdated();
    });
}

void LocalAnalyticsSdk::StartAdRevenueIntegration(AdsSdk& ads) {
    // The subscription list doubles as the started flag. Subscribing twice would record each
    // impression twice, and a second call is ignored even for a different ads service.
    if (!_adSubscriptions.empty()) {
        Debug::LogWarning("Analytics: the ad-revenue integration is already started");
        return;
    }
    auto add = [this](AdsSdk::InfoEvent& revenuePaid) {
        _adSubscriptions.push_back(revenuePaid.Add([this](const std::string& unit, const AdInfo& info) {
            RecordAdRevenue(info.adFormat, unit, info.revenue, info.networkName, info.placement);
        }));
    };
    add(ads.OnInterstitialRevenuePaid);
    add(ads.OnBannerRevenuePaid);
    add(ads.OnRewardedRevenuePaid);
    add(ads.OnMRecRevenuePaid);
}

void LocalAnalyticsSdk::RecordAdRevenue(const std::string& format, const std::string& unit, double revenue,
                                        const std::string& network, const std::string& placement) {
    // Revenue stays a number here, whereas the fields of a design event are all recorded as text.
    _log->Record(EventBackend::DesignAnalytics, std::string(AdRevenueEventName),
                 {EventParameter::Text("ad_format", format), EventParameter::Text("ad_unit", unit),
                  EventParameter::Double("revenue", revenue), EventParameter::Text("network", network),
                  EventParameter::Text("placement", placement)});
}

void LocalAnalyticsSdk::NewDesignEvent(std::string name, const OrderedMap<std::string, std::string>& fields,
                                       bool mergeFields) {
    if (!_initialized) {
        ++_dropped;
        Debug::LogWarning("Analytics: a design event before Initialize was dropped");
        return;
    }
    if (name.empty()) {
        ++_dropped;
        Debug::LogWarning("Analytics: a design event without a name was dropped");
        return;
    }
    std::vector<EventParameter> params;
    // An upper bound: three own fields and two global ones reserve five places, but one shared
    // name leaves four parameters.
    params.reserve(fields.size() + (mergeFields ? _globalFields.size() : 0));
    for (const auto& [key, value] : fields)
        params.push_back(EventParameter::Text(key, value));
    if (mergeFields) {
        // The event's own field wins over a global one of the same name.
        for (const auto& [key, value] : _globalFields) {
            if (!fields.ContainsKey(key)) params.push_back(EventParameter::Text(key, value));
        }
    }
    _log->Record(EventBackend::DesignAnalytics, std::move(name), std::move(params));
}

std::string LocalAnalyticsSdk::GetRemoteConfigsValueAsString(std::string key, std::string def) const {
    if (!_remoteReady) return def;
    const std::string* v = _remoteValues.Find(key);
    // A stored empty string is returned as it is; def stands in only for a missing key.
    return v != nullptr ? *v : def;
}

void LocalAnalyticsSdk::NotifyRemoteConfigsUpdated() {
    // Raised inside this call, unlike the first announcement. Before the values are ready the
    // request is dropped, not remembered.
    if (_remoteReady) RaiseRemoteConfigsUpdated();
}

} // namespace engine::platform
