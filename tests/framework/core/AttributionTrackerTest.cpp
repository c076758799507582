/*
 * Checks how the tracker configures the attribution service and what it sends for game events and
 * ad revenue. Initialize stores a configuration that maps event names to tokens; SendEvent looks
 * the name up there and sends the token with the parameters, packed into one or kept separate.
 * That configuration is shared between tracker instances, while ad revenue needs none at all.
 */
#include "framework/core/AttributionTracker.h"

#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;
using framework::AttributionTracker;

namespace {

// The flag chooses between one callback parameter per entry and a single packed one. Only
// "stage_clear" has a token, so any other name stands for an unmapped event.
framework::AttributionConfig Config(bool separate) {
    return framework::AttributionConfig("secret-app-token", framework::AttributionLogLevel::Verbose, separate,
                                        true,
                                        OrderedMap<std::string, std::string>{{"stage_clear", "tok-clear"}});
}

class AttributionTrackerTest : public sdk_testing::SdkFixture {
protected:
    // The cast is to a reference, so a platform with another attribution service throws here and
    // no null pointer goes on into the tests.
    static LocalAttributionSdk& Sdk() { return dynamic_cast<LocalAttributionSdk&>(Platform::Attribution()); }
    std::vector<RecordedEvent> Events() const { return EventsOf(EventBackend::Attribution); }

    AttributionTracker tracker;
};

TEST_F(AttributionTrackerTest, InitializeStartsTheServiceInProductionAndNeverLogsTheToken) {
    tracker.Initialize(Config(false));
    ASSERT_TRUE(Sdk().IsStarted());
    const auto& sdk = *Sdk().Config();
    EXPECT_EQ(sdk.AppToken, "secret-app-token");
    EXPECT_EQ(sdk.Environment, AttributionEnvironment::Production);
    EXPECT_EQ(sdk.LogLevel, AttributionLogLevel::Info); // whatever the settings hold
    EXPECT_FALSE(sdk.AllowSuppressLogLevel);
    EXPECT_TRUE(sdk.OpenDeferredDeepLinks);
    // The token has to reach the service but must not appear in the log. The check after it shows
    // that Initialize did log its settings, so this one does not pass merely because nothing was
    // written.
    EXPECT_FALSE(log.Contains("secret-app-token"));
    EXPECT_TRUE(log.Contains("Attribution: environment production, log level Info"));
}

// The map becomes one JSON object in "event_content", in insertion order and with the values as
// strings, so 31.5 is written as "31.5". A single key and value take the same path, and an empty
// map still sends "{}".
TEST_F(AttributionTrackerTest, PackedParametersMakeOneCallbackParameter) {
    tracker.Initialize(Config(false));
    tracker.SendEvent("stage_clear", OrderedMap<std::string, std::string>{{"stage", "4"}, {"time", "31.5"}});
    tracker.SendEvent("stage_clear", "stage", "5");
    tracker.SendEvent("stage_clear", OrderedMap<std::string, std::string>{});
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // The service receives the token from the configuration, not the event name used by the game.
    EXPECT_EQ(events[0].Name, "tok-clear");
    EXPECT_EQ(events[0].Parameters, std::vector<EventParameter>({EventParameter::Text(
                                        "event_content", R"({"stage":"4","time":"31.5"})")}));
    EXPECT_EQ(events[1].Parameters,
              std::vector<EventParameter>({EventParameter::Text("event_content", R"({"stage":"5"})")}));
    EXPECT_EQ(events[2].Parameters,
              std::vector<EventParameter>({EventParameter::Text("event_content", "{}")}));
}

TEST_F(AttributionTrackerTest, SeparateParametersMakeOneCallbackParameterEach) {
    tracker.Initialize(Config(true));
    tracker.SendEvent("stage_clear", OrderedMap<std::string, std::string>{{"stage", "4"}, {"time", "31.5"}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Parameters, std::vector<EventParameter>({EventParameter::Text("stage", "4"),
                                                                 EventParameter::Text("time", "31.5")}));
}

TEST_F(AttributionTrackerTest, EventsThatCannotBeSentAreDropped) {
    // Before Initialize: an error line.
    tracker.SendEvent("stage_clear", "stage", "1");
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "Attribution:"), 1);
    tracker.Initialize(Config(false));
    log.Clear();
    // A name without a token: silently.
    tracker.SendEvent("Stage_Clear", "stage", "1");
    EXPECT_TRUE(log.Entries().empty());
    // An empty name: an error line.
    tracker.SendEvent("", "stage", "1");
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "Attribution:"), 1);
    EXPECT_TRUE(Events().empty());
}

TEST_F(AttributionTrackerTest, TheConfigurationIsSharedByEveryTracker) {
    tracker.Initialize(Config(false));
    AttributionTracker other;
    // This tracker was never initialized itself; it finds the token through the configuration the
    // first one stored.
    other.SendEvent("stage_clear", "stage", "2");
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(AttributionTrackerTest, AdRevenueIsReportedAlsoBeforeInitialize) {
    // Revenue goes out under a fixed event name and needs no token from the configuration, so it
    // can be reported before any Initialize.
    AttributionTracker::TrackAdRevenue(AdInfo{"unit-r", "net-a", "Rewarded", "bonus", 0.03});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, LocalAttributionSdk::AdRevenueEventName);
    EXPECT_EQ(events[0].Parameters,
              std::vector<EventParameter>(
                  {EventParameter::Text("source", "ads_mediation"), EventParameter::Double("revenue", 0.03),
                   EventParameter::Text("currency", "USD"), EventParameter::Text("network", "net-a"),
                   EventParameter::Text("ad_unit", "unit-r"), EventParameter::Text("placement", "bonus")}));
}

} // namespace
