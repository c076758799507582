#pragma once
// The analytics service: design events with text fields, the service's own ad-revenue
// integration, and its remote values. LocalAnalyticsSdk is the stand-in: it records
// every design event in an EventLog (memory and events.jsonl) and sends nothing.

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"
#include "engine/platform/Deferred.h"
#include "engine/platform/EventLog.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

class AdsSdk;

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Reports the revenue of every paid interstitial, banner, rewarded and MRec impression.
    virtual void StartAdRevenueIntegration(AdsSdk& ads) = 0;
    // mergeFields adds the service's global fields to the event's own.
    virtual void NewDesignEvent(std::string name, const OrderedMap<std::string, std::string>& fields,
                                bool mergeFields) = 0;
    void NewDesignEvent(std::string name, const OrderedMap<std::string, std::string>& fields) {
        NewDesignEvent(std::move(name), fields, false);
    }

    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of key, or def when the service holds none (also before it is ready).
    virtual std::string GetRemoteConfigsValueAsString(std::string key, std::string def) const = 0;
    // Asks the service to announce its remote values again (OnRemoteConfigsUpdated when ready).
    virtual void NotifyRemoteConfigsUpdated() = 0;

    Event<AnalyticsSdk> OnRemoteConfigsUpdated;

protected:
    // Implementations raise the event through this.
    void RaiseRemoteConfigsUpdated() const { OnRemoteConfigsUpdated.Invoke(); }
};

class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
    // The name of the events the ad-revenue integration records.
    static constexpr std::string_view AdRevenueEventName = "ad_revenue";

    explicit LocalAnalyticsSdk(std::shared_ptr<EventLog> log = std::make_shared<EventLog>());
    ~LocalAnalyticsSdk() override;

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void StartAdRevenueIntegration(AdsSdk& ads) override;
    using AnalyticsSdk::NewDesignEvent;
    // Before Initialize the event is dropped with a warning, as the service does.
    void NewDesignEvent(std::string name, const OrderedMap<std::string, std::string>& fields,
                        bool mergeFields) override;
    bool IsRemoteConfigsReady() const override { return _remoteReady; }
    std::string GetRemoteConfigsValueAsString(std::string key, std::string def) const override;
    void NotifyRemoteConfigsUpdated() override;

    // Scripting. The remote values arrive one frame after Initialize, unless switched off.
    void SetRemoteConfigs(OrderedMap<std::string, std::string> values) { _remoteValues = std::move(values); }
    void SetRemoteConfigsAvailable(bool available) { _remoteAvailable = available; }
    void SetGlobalFields(OrderedMap<std::string, std::string> fields) { _globalFields = std::move(fields); }

    EventLog& Log() { return *_log; }
    bool AdRevenueIntegrationStarted() const { return !_adSubscriptions.empty(); }
    int DroppedEvents() const { return _dropped; }

private:
    void RecordAdRevenue(const std::string& format, const std::string& unit, double revenue,
                         const std::string& network, const std::string& placement);

    std::shared_ptr<EventLog> _log;
    bool _initialized = false;
    bool _remoteAvailable = true;
    bool _remoteReady = false;
    int _dropped = 0;
    OrderedMap<std::string, std::string> _remoteValues;
    OrderedMap<std::string, std::string> _globalFields;
    std::vector<Subscription> _adSubscriptions;
    LifetimeGuard _guard;
};

} // namespace engine::platform
