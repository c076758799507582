/*
 * Exercises a manager whose dependency check is still running when Initialize returns and ends
 * some frames later. A test that needs a certain outcome sets it on the local cloud platform
 * before building the manager, then steps frames until the check is over. Events and requests made
 * in the meantime are held, and are later delivered, dropped or answered according to the outcome,
 * or released when the manager is destroyed. Results are read from the recorded events and the
 * captured log, so tests with several cases reset that shared state between them.
 */
#include "framework/core/CloudAppManager.h"

#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace engine;
using namespace engine::platform;
using framework::CloudAppManager;

namespace {

class CloudAppManagerTest : public sdk_testing::SdkFixture {
protected:
    // Narrowing to one backend keeps events recorded for other backends out of the counts.
    std::vector<RecordedEvent> CloudEvents() const { return EventsOf(EventBackend::CloudAnalytics); }
};

TEST_F(CloudAppManagerTest, AnEventLoggedBeforeTheCheckEndsWaitsForItsOutcome) {
    struct Case {
        const char* name;
        DependencyOutcome outcome;
        bool delivered;
    };
    // A bad status and a check that fails outright are different outcomes, but both must drop the
    // held events.
    const Case cases[] = {
        {"available", DependencyOutcome::Available(), true},
        {"unavailable", DependencyOutcome::Unavailable(DependencyStatus::UnavailableMissing), false},
        {"check fails outright", DependencyOutcome::Failure("no service"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the outcome is set so that it cannot wipe it. It also stops the
        // events of the first case from failing the empty check of the next.
        Platform::ResetForTests();
        Cloud().SetDependencyOutcome(c.outcome);
        CloudAppManager manager;
        manager.Initialize();
        manager.LogEvent("early", "key", "value");
        manager.LogEvent("early_map", OrderedMap<std::string, std::string>{{"a", "1"}, {"b", "2"}});
        // The check must still be open here, otherwise the empty list below would not show that
        // the events are being held.
        EXPECT_FALSE(manager.DependencyChecked());
        EXPECT_TRUE(CloudEvents().empty());

        ASSERT_TRUE(App().RunUntil([&] { return manager.DependencyChecked(); }, 10));
        // One more frame after the flag turns true gives the held events time to go out.
        Step();
        EXPECT_EQ(manager.IsAvailable(), c.delivered);
        const auto events = CloudEvents();
        if (!c.delivered) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // A wrong count has to stop the test, because the next lines index both entries. The order
        // checked is the order of logging.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].Name, "early");
        EXPECT_EQ(events[0].Parameters, std::vector<EventParameter>({EventParameter::Text("key", "value")}));
        EXPECT_EQ(sdk_testing::ParameterNames(events[1]), std::vector<std::string>({"a", "b"}));
    }
}

TEST_F(CloudAppManagerTest, AStatusOtherThanAvailableAndAnOutrightFailureEachLogOneError) {
    struct Case {
        DependencyOutcome outcome;
        const char* fragment;
    };
    const Case cases[] = {
        {DependencyOutcome::Unavailable(DependencyStatus::UnavailableUpdateRequired),
         "UnavailableUpdateRequired"},
        {DependencyOutcome::Failure("broken"), "the dependency check failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        Platform::ResetForTests();
        // Without this the error of the first case would make the second case count two.
        log.Clear();
        Cloud().SetDependencyOutcome(c.outcome);
        CloudAppManager manager;
        manager.Initialize();
        ASSERT_TRUE(App().RunUntil([&] { return manager.DependencyChecked(); }, 10));
        // Two extra frames give a repeated report time to appear, as exactly one error is
        // expected.
        Step(2);
        EXPECT_FALSE(manager.IsAvailable());
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(c.fragment));
    }
}

TEST_F(CloudAppManagerTest, AnOutcomeProducedOnTheWorkerThreadIsSeenWholeByTheMainThread) {
    DependencyOutcome slow = DependencyOutcome::Available();
    slow.WorkMilliseconds = 30; // a slow device: the frame waits for the worker
    Cloud().SetDependencyOutcome(slow);
    CloudAppManager manager;
    manager.Initialize();
    // Asking before the check ends means the answer has to travel from the worker thread to this
    // waiting task.
    Task<bool> answer = manager.IsAvailableAsync();
    ASSERT_TRUE(RunUntilDone(answer, 5));
    EXPECT_TRUE(answer.GetResult());
    // No Step runs between the answer and these reads, so both flags must already agree with it.
    EXPECT_TRUE(manager.DependencyChecked());
    EXPECT_TRUE(manager.IsAvailable());
    // Shows that the check really ran on another thread; on the main thread the test would prove
    // nothing about the handover.
    EXPECT_NE(Cloud().CheckThreadId(), std::this_thread::get_id());
}

TEST_F(CloudAppManagerTest, AfterTheCheckAvailabilityIsAnsweredInTheSameFrame) {
    CloudAppManager manager;
    manager.Initialize();
    ASSERT_TRUE(App().RunUntil([&] { return manager.DependencyChecked(); }, 10));
    Task<bool> answer = manager.IsAvailableAsync();
    // No Step has run since the request, so the task must come back already completed.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.GetResult());

    // Events recorded during start-up are removed, leaving only the one logged next, which must
    // also go out without a Step.
    Platform::Events().Clear();
    manager.LogEvent("now", OrderedMap<std::string, std::string>{});
    const auto events = CloudEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].Parameters.empty());
}

TEST_F(CloudAppManagerTest, DestroyingTheManagerReleasesItsWaitersWithFalse) {
    auto manager = std::make_unique<CloudAppManager>();
    manager->Initialize();
    Task<bool> waiting = manager->IsAvailableAsync();
    Task<std::optional<std::string>> id = manager->GetInstallationIdAsync();
    manager->LogEvent("dropped", "k", "v");
    // No Step has run, so the check is still pending when the destructor runs. Both tasks must be
    // completed there, or code awaiting them would wait forever.
    manager.reset();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(waiting.GetResult());
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_FALSE(id.GetResult().has_value());
    // These frames let the check end with its manager gone; a held event that was still sent would
    // show up below.
    Step(3);
    EXPECT_TRUE(CloudEvents().empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CloudAppManagerTest, TheInstallationIdIsLoggedWhenAvailableAndEmptyWhenNot) {
    {
        // The inner scope destroys the first manager before the platform is reset for the second
        // case.
        CloudAppManager manager;
        manager.Initialize();
        Step(4);
        Task<std::optional<std::string>> id = manager.GetInstallationIdAsync();
        ASSERT_TRUE(RunUntilDone(id));
        ASSERT_TRUE(id.GetResult().has_value());
        EXPECT_TRUE(LocalCloudPlatform::IsInstallationId(*id.GetResult()));
        EXPECT_TRUE(log.Contains("Cloud platform: installation id " + *id.GetResult()));
    }
    Platform::ResetForTests();
    log.Clear();
    Cloud().SetDependencyOutcome(DependencyOutcome::Unavailable());
    CloudAppManager manager;
    manager.Initialize();
    Step(4);
    bool emptyLine = false;
    // The whole message is compared, because Contains would also accept this prefix followed by an
    // id.
    for (const auto& e : log.Entries())
        emptyLine = emptyLine || e.Message == "Cloud platform: installation id ";
    EXPECT_TRUE(emptyLine);
}

TEST_F(CloudAppManagerTest, AFailedIdLookupWritesNoIdLine) {
    Cloud().SetInstallationIdError(PlatformError(7, "id service down"));
    CloudAppManager manager;
    manager.Initialize();
    Step(4);
    // Searching for the prefix alone rules out the empty form of the line too, which is what sets
    // a failed lookup apart from an unavailable platform.
    EXPECT_FALSE(log.Contains("Cloud platform: installation id"));
    EXPECT_TRUE(log.Contains("id service down"));
}

} // namespace
