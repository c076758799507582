#include "engine/platform/Platform.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/FakeAdsSdk.h"

namespace engine::platform {
namespace {

struct Slots {
    bool forTests = false;
    std::shared_ptr<EventLog> events;
    std::unique_ptr<AdOverlay> adsOverlay; // before the ads service, which may show on it
    // Declared in the order of making; destroyed in reverse, so the analytics stand-in
    // drops its subscriptions before the ads service goes.
    std::unique_ptr<AdsSdk> ads;
    std::unique_ptr<AnalyticsSdk> analytics;
    std::unique_ptr<AttributionSdk> attribution;
    std::unique_ptr<CloudPlatform> cloud;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<InAppReview> review;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<Vibrator> vibration;
    std::unique_ptr<Reachability> network;
    std::unique_ptr<Pinger> ping;

    // Follows the reverse of the declaration order by hand, as the destructor would, so each user
    // goes before what it uses: analytics before ads, ads before its overlay, and the event log
    // last. forTests is left alone, so a Shutdown during tests keeps the test defaults.
    void Clear() {
        ping.reset();
        network.reset();
        vibration.reset();
        urls.reset();
        review.reset();
        notifications.reset();
        cloud.reset();
        attribution.reset();
        analytics.reset();
        ads.reset();
        adsOverlay.reset();
        events.reset();
    }
};

Slots& S() {
    // Built on first use; whatever Shutdown has not cleared is destroyed at program exit.
    static Slots slots;
    return slots;
}

std::shared_ptr<EventLog> SharedEvents() {
    auto& s = S();
    if (!s.events) {
        s.events = std::make_shared<EventLog>();
        // Applied only when the log is made, so a test that switches the file on keeps it on until
        // the next clear.
        if (s.forTests) s.events->SetFileEnabled(false);
    }
    return s.events;
}

// The null check comes before the move, so a refused call leaves the old service in place. A
// successful one destroys the old service, and references a getter gave out earlier must not be
// used after it.
template <class T> void Put(std::unique_ptr<T>& slot, std::unique_ptr<T> value, const char* what) {
    if (!value) throw ArgumentError(std::string("Platform: the ") + what + " service is null");
    slot = std::move(value);
}

} // namespace

AdsSdk& Platform::Ads() {
    auto& s = S();
    if (!s.ads) {
        auto ads = std::make_unique<FakeAdsSdk>();
        if (s.adsOverlay) ads->SetOverlay(s.adsOverlay.get());
        s.ads = std::move(ads);
    }
    return *s.ads;
}
// The stored overlay is not passed to the new service; only Ads, for the one it makes, and
// SetAdsOverlay do that.
void Platform::SetAds(std::unique_ptr<AdsSdk> ads) {
    Put(S().ads, std::move(ads), "ads");
}

AdOverlay* Platform::AdsOverlay() {
    return S().adsOverlay.get();
}
// Null is allowed here, unlike in the other setters, and takes the overlay away. The cast gives
// null for an empty slot or another kind of ads service, and then only the slot changes.
void Platform::SetAdsOverlay(std::unique_ptr<AdOverlay> overlay) {
    auto& s = S();
    // The service moves its ad on screen to the new overlay before the old one goes.
    if (auto* fake = dynamic_cast<FakeAdsSdk*>(s.ads.get())) fake->SetOverlay(overlay.get());
    s.adsOverlay = std::move(overlay);
}

AnalyticsSdk& Platform::Analytics() {
    auto& s = S();
    if (!s.analytics) s.analytics = std::make_unique<LocalAnalyticsSdk>(SharedEvents());
    return *s.analytics;
}
void Platform::SetAnalytics(std::unique_ptr<AnalyticsSdk> analytics) {
    Put(S().analytics, std::move(analytics), "analytics");
}

AttributionSdk& Platform::Attribution() {
    auto& s = S();
    if (!s.attribution) s.attribution = std::make_unique<LocalAttributionSdk>(SharedEvents());
    return *s.attribution;
}
void Platform::SetAttribution(std::unique_ptr<AttributionSdk> attribution) {
    Put(S().attribution, std::move(attribution), "attribution");
}

CloudPlatform& Platform::Cloud() {
    auto& s = S();
    if (!s.cloud) s.cloud = std::make_unique<LocalCloudPlatform>(SharedEvents());
    return *s.cloud;
}
void Platform::SetCloud(std::unique_ptr<CloudPlatform> cloud) {
    Put(S().cloud, std::move(cloud), "cloud");
}

LocalNotifications& Platform::Notifications() {
    auto& s = S();
    if (!s.notifications) {
        auto n = std::make_unique<LocalNotificationsRecorder>();
        // Set before the instance is stored, so no caller can trigger a write to the file first.
        if (s.forTests) n->SetFileEnabled(false);
        s.notifications = std::move(n);
    }
    return *s.notifications;
}
void Platform::SetNotifications(std::unique_ptr<LocalNotifications> notifications) {
    Put(S().notifications, std::move(notifications), "notifications");
}

InAppReview& Platform::Review() {
    auto& s = S();
    if (!s.review) s.review = std::make_unique<LocalInAppReview>();
    return *s.review;
}
void Platform::SetReview(std::unique_ptr<InAppReview> review) {
    Put(S().review, std::move(review), "review");
}

UrlOpener& Platform::Urls() {
    auto& s = S();
    if (!s.urls) {
        auto u = std::make_unique<LocalUrlOpener>();
        // Tests never start a program, whatever display the machine has.
        if (s.forTests) u->SetHeadless(true);
        s.urls = std::move(u);
    }
    return *s.urls;
}
void Platform::SetUrls(std::unique_ptr<UrlOpener> urls) {
    Put(S().urls, std::move(urls), "URL");
}

Vibrator& Platform::Vibration() {
    auto& s = S();
    if (!s.vibration) s.vibration = std::make_unique<LocalVibrator>();
    return *s.vibration;
}
void Platform::SetVibration(std::unique_ptr<Vibrator> vibrator) {
    Put(S().vibration, std::move(vibrator), "vibration");
}

Reachability& Platform::Network() {
    auto& s = S();
    if (!s.network) {
        auto network = std::make_unique<ScriptedReachability>();
        // The data folder at the time of each check, as the event log finds its file.
        network->SetOfflineMarker(
            [] { return Application::PersistentDataPath() / ScriptedReachability::OfflineMarkerName; });
        s.network = std::move(network);
    }
    return *s.network;
}
void Platform::SetNetwork(std::unique_ptr<Reachability> network) {
    Put(S().network, std::move(network), "network");
}

Pinger& Platform::Ping() {
    auto& s = S();
    // Through the slot at each start, so a replaced reachability counts too.
    if (!s.ping) s.ping = std::make_unique<ScriptedPinger>([] { return Platform::Network().Current(); });
    return *s.ping;
}
void Platform::SetPing(std::unique_ptr<Pinger> pinger) {
    Put(S().ping, std::move(pinger), "ping");
}

EventLog& Platform::Events() {
    return *SharedEvents();
}

// The slots stay usable and refill on demand, but references obtained before this call are no
// longer valid.
void Platform::Shutdown() {
    S().Clear();
}

void Platform::ResetForTests() {
    S().Clear();
    // Set after the clear, so every default made from here on sees it. Nothing sets it back, so
    // the test defaults last for the rest of the process.
    S().forTests = true;
    BuildInfo::ResetForTests();
}

} // namespace engine::platform
