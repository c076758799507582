/*
 * Drives the local attribution service and checks its start configuration and the records it
 * writes to a shared event log. Start guards the configuration alone: events and ad revenue are
 * recorded without it. Events are identified by a token instead of a readable name, and parameters
 * are compared in order. The fixture's message log shows which calls were refused or ignored.
 */
#include "engine/platform/AttributionSdk.h"

#include "tests/engine/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

class AttributionSdkTest : public platform_testing::PlatformFixture {
protected:
    // Must be initialised before sdk, which receives this pointer in its own initialiser.
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    LocalAttributionSdk sdk{events};
};

TEST_F(AttributionSdkTest, StartNeedsAnAppTokenHappensOnceAndNeverLogsTheToken) {
    // Refused with one error. The failed call does not count as the single start, so the valid
    // configuration below is still accepted.
    sdk.Start(AttributionConfig{});
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_EQ(log.Count(LogType::Error), 1);

    AttributionConfig config;
    config.AppToken = "secret-app-token";
    config.Environment = AttributionEnvironment::Production;
    config.OpenDeferredDeepLinks = true;
    sdk.Start(config);
    // Config() is dereferenced next, so the test stops here if the start failed.
    ASSERT_TRUE(sdk.IsStarted());
    EXPECT_EQ(sdk.Config()->AppToken, "secret-app-token");
    EXPECT_TRUE(sdk.Config()->OpenDeferredDeepLinks);

    AttributionConfig other;
    other.AppToken = "another";
    // A later start is ignored with a warning, and the first configuration stays in force.
    sdk.Start(other);
    EXPECT_EQ(sdk.Config()->AppToken, "secret-app-token");
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // Covers the messages of all three starts: refused, accepted and ignored.
    EXPECT_FALSE(log.Contains("secret-app-token"));
}

TEST_F(AttributionSdkTest, EventsAreRecordedByTokenWithCallbackParametersInOrder) {
    AttributionEvent event("abc123");
    // The braces are part of the value: it is recorded exactly as given, not parsed.
    event.AddCallbackParameter("event_content", "{stage:3}");
    event.AddCallbackParameter("b", "2");
    event.AddCallbackParameter("b", "again"); // the service keeps repeated names as given
    sdk.TrackEvent(event);
    sdk.TrackEvent(AttributionEvent("")); // no token: dropped

    ASSERT_EQ(events->Records().size(), 1u);
    const auto& r = events->Records()[0];
    EXPECT_EQ(r.Backend, EventBackend::Attribution);
    EXPECT_EQ(r.Name, "abc123");
    // Both "b" entries must appear in call order; storing the parameters in a map would lose one
    // of them.
    EXPECT_EQ(r.Parameters, (std::vector<EventParameter>{EventParameter::Text("event_content", "{stage:3}"),
                                                         EventParameter::Text("b", "2"),
                                                         EventParameter::Text("b", "again")}));
    EXPECT_EQ(sdk.DroppedEvents(), 1);
}

TEST_F(AttributionSdkTest, AdRevenueIsRecordedEvenBeforeStartWithTheRevenueAsADouble) {
    AdRevenue revenue("mediation");
    // No Start call comes before this, and the revenue is still recorded.
    revenue.SetRevenue(0.0042, "USD");
    revenue.Network = "net";
    revenue.AdUnit = "unit";
    revenue.Placement = "stage_end";
    sdk.TrackAdRevenue(revenue);

    ASSERT_EQ(events->Records().size(), 1u);
    const auto& r = events->Records()[0];
    EXPECT_EQ(r.Name, LocalAttributionSdk::AdRevenueEventName);
    // The amount must equal the double 0.0042 exactly; passing it through a float on the way would
    // change it.
    EXPECT_EQ(r.Parameters,
              (std::vector<EventParameter>{
                  EventParameter::Text("source", "mediation"), EventParameter::Double("revenue", 0.0042),
                  EventParameter::Text("currency", "USD"), EventParameter::Text("network", "net"),
                  EventParameter::Text("ad_unit", "unit"), EventParameter::Text("placement", "stage_end")}));
}

} // namespace
