#pragma once
// The one place where the platform's services are chosen. Each slot holds one instance,
// made on first use from the local stand-in; a test (or, later, a real service) puts
// another in with the setter, and code that uses the slot does not change. Main thread
// only.
//
// The default analytics, attribution and cloud stand-ins share one EventLog (Events()),
// so their records, and the lines of events.jsonl, are in the order the events came.

#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/CloudPlatform.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Pinger.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

#include <memory>

namespace engine::platform {

class Platform {
public:
    static AdsSdk& Ads(); // FakeAdsSdk
    static void SetAds(std::unique_ptr<AdsSdk> ads);
    // Where the local ads service in the slot puts its full-screen ads; none (the
    // default, or null) keeps the service's own headless overlay. Applied to the service
    // in the slot now and to the one Ads() makes later. The slot keeps the overlay alive
    // until the service that uses it is gone.
    static AdOverlay* AdsOverlay();
    static void SetAdsOverlay(std::unique_ptr<AdOverlay> overlay);
    static AnalyticsSdk& Analytics(); // LocalAnalyticsSdk
    static void SetAnalytics(std::unique_ptr<AnalyticsSdk> analytics);
    static AttributionSdk& Attribution(); // LocalAttributionSdk
    static void SetAttribution(std::unique_ptr<AttributionSdk> attribution);
    static CloudPlatform& Cloud(); // LocalCloudPlatform
    static void SetCloud(std::unique_ptr<CloudPlatform> cloud);
    static LocalNotifications& Notifications(); // LocalNotificationsRecorder
    static void SetNotifications(std::unique_ptr<LocalNotifications> notifications);
    static InAppReview& Review(); // LocalInAppReview
    static void SetReview(std::unique_ptr<InAppReview> review);
    static UrlOpener& Urls(); // LocalUrlOpener
    static void SetUrls(std::unique_ptr<UrlOpener> urls);
    static Vibrator& Vibration(); // LocalVibrator
    static void SetVibration(std::unique_ptr<Vibrator> vibrator);
    static Reachability& Network(); // ScriptedReachability
    static void SetNetwork(std::unique_ptr<Reachability> network);
    static Pinger& Ping(); // ScriptedPinger, unreachable while Network() says so
    static void SetPing(std::unique_ptr<Pinger> pinger);

    // The event log of the default analytics, attribution and cloud stand-ins.
    static EventLog& Events();

    // Destroys every instance (the cloud stand-in joins its worker thread); the next use
    // makes fresh ones. The application calls it before it exits.
    static void Shutdown();
    // Shutdown, and from now on the defaults are made for tests: the event and notification
    // files are off (a test that checks them switches them on, after pointing the data
    // folder at a temporary one) and the URL opener only logs. BuildInfo is reset as well.
    static void ResetForTests();
};

} // namespace engine::platform
