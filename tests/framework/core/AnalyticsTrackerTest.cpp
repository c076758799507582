/*
 * Checks that the tracker starts the analytics service only once its settings object has loaded,
 * and that events reach the design analytics backend unchanged. LoadSettingsObject starts the
 * load, Initialize returns a task that waits for it, and SendEvent is used after both. The tests
 * differ mainly in which of the first two finishes first and when the token is cancelled.
 */
#include "framework/core/AnalyticsTracker.h"

#include "engine/core/GameObject.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;
using framework::AnalyticsTracker;

namespace {

class AnalyticsTrackerTest : public sdk_testing::SdkFixture {
protected:
    std::vector<RecordedEvent> Events() const { return EventsOf(EventBackend::DesignAnalytics); }

    AnalyticsTracker tracker;
};

TEST_F(AnalyticsTrackerTest, InitializeWaitsForTheSettingsObjectThenStartsTheService) {
    tracker.LoadSettingsObject();
    Task<> started = tracker.Initialize({});
    EXPECT_FALSE(started.IsCompleted());
    EXPECT_FALSE(tracker.IsSettingsObjectReady());
    ASSERT_TRUE(RunUntilDone(started, 5));
    EXPECT_EQ(started.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(tracker.IsSettingsObjectReady());
    EXPECT_TRUE(Analytics().IsInitialized());
    EXPECT_TRUE(Analytics().AdRevenueIntegrationStarted());
    int instances = 0;
    // Counts root objects by name, so a second copy made by Initialize, or one placed under a
    // parent, would change the result.
    for (GameObject* root : engine::detail::AllRoots())
        instances += root->Name() == "AnalyticsSettings" && root->Parent() == nullptr ? 1 : 0;
    EXPECT_EQ(instances, 1);
}

TEST_F(AnalyticsTrackerTest, InitializeAfterTheLoadProceedsInTheSameCall) {
    tracker.LoadSettingsObject();
    Step(2);
    ASSERT_TRUE(tracker.IsSettingsObjectReady());
    Task<> started = tracker.Initialize({});
    // With the object already there nothing is left to wait for, so the task is complete without a
    // frame being stepped.
    EXPECT_TRUE(started.IsCompleted());
    EXPECT_TRUE(Analytics().IsInitialized());
}

TEST_F(AnalyticsTrackerTest, ACancelledTokenEndsInitializeBeforeTheServiceStarts) {
    CancellationTokenSource early;
    early.Cancel();
    Task<> first = tracker.Initialize(early.Token());
    EXPECT_EQ(first.Status(), TaskStatus::Canceled);

    CancellationTokenSource later;
    Task<> second = tracker.Initialize(later.Token());
    // LoadSettingsObject is not called in this test, so the second Initialize is still waiting
    // when its token is cancelled.
    Step(2);
    later.Cancel();
    Step();
    EXPECT_EQ(second.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(Analytics().IsInitialized());
}

TEST_F(AnalyticsTrackerTest, EventsGoOutUnchangedWithOneFieldPerEntry) {
    tracker.LoadSettingsObject();
    Step(2);
    (void)tracker.Initialize({});
    tracker.SendEvent("Shop:Buy", "item", "hat");
    tracker.SendEvent("Shop:Open", OrderedMap<std::string, std::string>{});
    tracker.SendEvent("Shop:Sell", OrderedMap<std::string, std::string>{{"item", "hat"}, {"price", "30"}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Name, "Shop:Buy");
    EXPECT_EQ(events[0].Parameters, std::vector<EventParameter>({EventParameter::Text("item", "hat")}));
    // An empty map still sends the event, just without fields.
    EXPECT_TRUE(events[1].Parameters.empty());
    EXPECT_EQ(sdk_testing::ParameterNames(events[2]), std::vector<std::string>({"item", "price"}));
}

} // namespace
