#pragma once
// The analytics service's design events as the framework uses them. The service needs its
// settings object in the scene before it starts, so the tracker first loads that object's
// template and places an instance at the scene root; Initialize then waits for it, starts
// the service and its ad-revenue integration. Events are passed on unchanged, also before
// the service has started (what it does with them then is its own concern). Main thread only.

#include "engine/async/Task.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"
#include "framework/core/ManagerLifetime.h"

#include <memory>
#include <string>
#include <string_view>

namespace framework {

class AnalyticsTracker {
public:
    // The template of the service's settings object.
    static constexpr std::string_view SettingsObjectAddress = "Framework/AnalyticsSettings";

    AnalyticsTracker() = default;
    ~AnalyticsTracker();
    AnalyticsTracker(const AnalyticsTracker&) = delete;
    AnalyticsTracker& operator=(const AnalyticsTracker&) = delete;

    // Registers the settings object's template at its address (once is enough per process;
    // LoadSettingsObject registers it when nobody has).
    static void RegisterSettingsObject();

    // Starts loading the settings object and returns at once. A failed load is logged, and
    // the tracker then never starts.
    void LoadSettingsObject();
    bool IsSettingsObjectReady() const { return _settingsObjectReady; }

    // Waits (testing once a frame) for the settings object, then starts the service and its
    // ad-revenue integration. Ends with OperationCanceled when ct fires, or when the tracker
    // goes, before the service is started.
    engine::Task<> Initialize(engine::CancellationToken ct);

    void SendEvent(std::string eventName, std::string key, std::string value);
    void SendEvent(std::string eventName, const engine::OrderedMap<std::string, std::string>& data);

private:
    bool _settingsObjectReady = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // load completions check it
    engine::ScopedSubscription _settingsLoad;
    ManagerLifetime _lifetime;
};

} // namespace framework
