/*
 * Drives the local analytics service and compares what it writes to an event log with the expected
 * names and parameters. The fixture shares one log with the service, so a test acts on the service
 * and reads the records back. Design events need Initialize first, and remote values need one more
 * frame after it. The ad revenue integration needs neither: it turns the revenue events of a fake
 * ads service into records.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/platform/FakeAdsSdk.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

class AnalyticsSdkTest : public platform_testing::PlatformFixture {
protected:
    // Must stay above sdk: members are initialised in declaration order, and sdk is built from
    // this pointer.
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    LocalAnalyticsSdk sdk{events};
};

TEST_F(AnalyticsSdkTest, DesignEventsBeforeInitializeAreDroppedAndAfterItRecordedInFieldOrder) {
    // The keys are inserted as z, a. A container that sorted them would yield a, z and fail the
    // parameter comparison below.
    OrderedMap<std::string, std::string> fields{{"z", "1"}, {"a", "2"}};
    sdk.NewDesignEvent("Early", fields);
    EXPECT_TRUE(events->Records().empty());
    // One counter covers both reasons for a drop: it is 1 here for the early call and 2 at the
    // end, after the event without a name.
    EXPECT_EQ(sdk.DroppedEvents(), 1);
    EXPECT_TRUE(log.Contains("before Initialize"));

    sdk.Initialize();
    sdk.NewDesignEvent("Late", fields);
    sdk.NewDesignEvent("Empty", {});
    sdk.NewDesignEvent("", fields); // no name: dropped
    // ASSERT rather than EXPECT, because the indexing below would run past the end if a record
    // were missing.
    ASSERT_EQ(events->Records().size(), 2u);
    EXPECT_EQ(events->Records()[0].Name, "Late");
    EXPECT_EQ(events->Records()[0].Parameters,
              (std::vector<EventParameter>{EventParameter::Text("z", "1"), EventParameter::Text("a", "2")}));
    EXPECT_TRUE(events->Records()[1].Parameters.empty());
    EXPECT_EQ(sdk.DroppedEvents(), 2);
}

TEST_F(AnalyticsSdkTest, MergedFieldsAddTheGlobalOnesWithoutOverridingTheEventsOwn) {
    sdk.Initialize();
    // "stage" is set here and in the event's own fields, so the merge has a conflict to resolve.
    sdk.SetGlobalFields({{"build", "dev"}, {"stage", "global"}});
    OrderedMap<std::string, std::string> fields{{"stage", "4"}};
    sdk.NewDesignEvent("Merged", fields, true);
    sdk.NewDesignEvent("Plain", fields, false);
    ASSERT_EQ(events->Records().size(), 2u);
    // The event's own fields come first and keep their values, then the global ones it lacks:
    // stage stays "4" instead of "global", and build is appended.
    EXPECT_EQ(events->Records()[0].Parameters,
              (std::vector<EventParameter>{EventParameter::Text("stage", "4"),
                                           EventParameter::Text("build", "dev")}));
    // The global fields are still set, but an event sent with false leaves them out.
    EXPECT_EQ(events->Records()[1].Parameters,
              (std::vector<EventParameter>{EventParameter::Text("stage", "4")}));
}

TEST_F(AnalyticsSdkTest, RemoteValuesArriveTheFrameAfterInitialize) {
    engine::CompositeDisposable subs;
    // Set before Initialize, yet held back until ready: the first lookup below returns "def"
    // although "1.5" is already known to the service.
    sdk.SetRemoteConfigs({{"speed", "1.5"}});
    int updates = 0;
    sdk.OnRemoteConfigsUpdated.Add([&] { ++updates; }).AddTo(subs);
    sdk.Initialize();
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("speed", "def"), "def"); // not ready: the default
    Step();
    EXPECT_TRUE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("speed", "def"), "1.5");
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("missing", "def"), "def");
    // Once ready, a manual notification reaches the subscribers at once, without a frame, and
    // takes the count from 1 to 2.
    sdk.NotifyRemoteConfigsUpdated();
    EXPECT_EQ(updates, 2);
}

TEST_F(AnalyticsSdkTest, UnavailableRemoteValuesNeverBecomeReady) {
    engine::CompositeDisposable subs;
    sdk.SetRemoteConfigs({{"speed", "1.5"}});
    // The values stay set, so the test shows that this flag blocks them, not that there is nothing
    // to deliver.
    sdk.SetRemoteConfigsAvailable(false);
    int updates = 0;
    sdk.OnRemoteConfigsUpdated.Add([&] { ++updates; }).AddTo(subs);
    sdk.Initialize();
    // One frame is enough in the available case; five would also reveal a late arrival.
    Step(5);
    // While the values are not ready, even a manual notification is silent, so updates stays 0.
    sdk.NotifyRemoteConfigsUpdated();
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("speed", "def"), "def");
}

TEST_F(AnalyticsSdkTest, AdRevenueIntegrationRecordsPaidImpressionsOfFourFormats) {
    FakeAdsSdk ads;
    sdk.StartAdRevenueIntegration(ads);
    sdk.StartAdRevenueIntegration(ads); // a second start subscribes nothing more
    EXPECT_TRUE(sdk.AdRevenueIntegrationStarted());
    // The unit field is the same "unit" for every ad, while each Raise passes its own id. The
    // records carry "i-unit", "b-unit" and so on, so the id comes from the event's argument and
    // not from AdInfo.
    auto info = [](const char* format, double revenue) {
        return AdInfo{"unit", "net", format, "place", revenue};
    };
    ads.Raise(ads.OnInterstitialRevenuePaid, "i-unit", info("Interstitial", 0.01));
    ads.Raise(ads.OnBannerRevenuePaid, "b-unit", info("Banner", 0.002));
    ads.Raise(ads.OnRewardedRevenuePaid, "r-unit", info("Rewarded", 2.0));
    ads.Raise(ads.OnMRecRevenuePaid, "m-unit", info("MRec", 0.5));
    ads.Raise(ads.OnAppOpenRevenuePaid, "a-unit", info("AppOpen", 9.0)); // not part of the integration

    const auto& r = events->Records();
    // Four raised formats give four records. A second subscription would double them to eight, and
    // a handler for app-open ads would add another.
    ASSERT_EQ(r.size(), 4u);
    const char* formats[] = {"Interstitial", "Banner", "Rewarded", "MRec"};
    const char* units[] = {"i-unit", "b-unit", "r-unit", "m-unit"};
    const double revenues[] = {0.01, 0.002, 2.0, 0.5};
    // Records keep the order of the Raise calls, so index i lines up with the three arrays above.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].Name, LocalAnalyticsSdk::AdRevenueEventName);
        EXPECT_EQ(r[i].Parameters,
                  (std::vector<EventParameter>{EventParameter::Text("ad_format", formats[i]),
                                               EventParameter::Text("ad_unit", units[i]),
                                               EventParameter::Double("revenue", revenues[i]),
                                               EventParameter::Text("network", "net"),
                                               EventParameter::Text("placement", "place")}));
    }
}

TEST_F(AnalyticsSdkTest, AnAdsServiceThatOutlivesTheAnalyticsOneReachesNothing) {
    // Declared outside the inner block so that it is still alive, with its events, after the
    // analytics service is destroyed.
    FakeAdsSdk ads;
    {
        LocalAnalyticsSdk shortLived(events);
        shortLived.StartAdRevenueIntegration(ads);
    }
    // The service's subscription must have ended with it; otherwise this call would run a handler
    // on a destroyed object.
    ads.Raise(ads.OnRewardedRevenuePaid, "r", AdInfo{"r", "net", "Rewarded", "p", 1.0});
    // The short-lived service wrote to the fixture's log, which outlives it, so a stray record
    // would show up here.
    EXPECT_TRUE(events->Records().empty());
}

} // namespace
