/*
 * Checks the local cloud service: its dependency check, its event records and its installation id.
 * The check runs on a worker thread, which sets flags that can be read at once, while the returned
 * task settles on the main thread in a later frame. Tests therefore start a call, see the task
 * still pending, step a frame and then read the result. Several tests also end the service or the
 * engine while a check is pending, to fix what becomes of the task.
 */
#include "engine/platform/CloudPlatform.h"

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Kernel.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using namespace engine::platform;

namespace {

class CloudPlatformTest : public platform_testing::PlatformFixture {
protected:
    // Declared before cloud, which is constructed from this pointer.
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    LocalCloudPlatform cloud{events};
};

TEST_F(CloudPlatformTest, DependencyCheckCompletesOnAWorkerThreadOneFrameLater) {
    struct Case {
        DependencyOutcome outcome;
        DependencyStatus expected;
    };
    DependencyOutcome slow = DependencyOutcome::Available();
    slow.WorkMilliseconds = 30; // still working when the next frame starts
    const Case cases[] = {
        {DependencyOutcome::Available(), DependencyStatus::Available},
        {DependencyOutcome::Unavailable(DependencyStatus::UnavailableMissing),
         DependencyStatus::UnavailableMissing},
        {slow, DependencyStatus::Available},
    };
    for (const Case& c : cases) {
        cloud.SetDependencyOutcome(c.outcome);
        // Taken before the call, so the difference checked below is the exact number of frames the
        // task needed.
        const int64_t start = Frame();
        auto check = cloud.CheckAndFixDependenciesAsync();
        EXPECT_FALSE(check.IsCompleted());
        // The slow case may still have 30 ms of work left here, yet it must settle in this same
        // frame, just as the quick ones do.
        Step();
        ASSERT_TRUE(check.IsCompleted()) << ToString(c.expected);
        EXPECT_EQ(Frame() - start, 1);
        EXPECT_EQ(check.GetResult(), c.expected);
        EXPECT_TRUE(cloud.DependencyChecked());
        EXPECT_EQ(cloud.CheckedStatus(), c.expected);
        // A default-constructed id stands for no thread. This line shows that a thread was
        // recorded, the next that it was not the main one.
        EXPECT_NE(cloud.CheckThreadId(), std::thread::id());
        EXPECT_NE(cloud.CheckThreadId(), std::this_thread::get_id());
    }
}

// Starts the check from Update and waits there until the worker has surely posted its
// result, so the post is drained in the frame of the call: it must still wait a frame.
class CheckStarter : public Behaviour {
public:
    LocalCloudPlatform* cloud = nullptr;
    // Empty until Update assigns it, which is why the test asks IsValid before using it.
    Task<DependencyStatus> check;
    // -1 means not started. It also keeps later Updates from starting a second check.
    int64_t startFrame = -1;
    void Update() override {
        if (startFrame >= 0) return;
        startFrame = Time::FrameCount();
        check = cloud->CheckAndFixDependenciesAsync();
        // The deadline turns a worker that never reports into a failed expectation instead of a
        // hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cloud->DependencyChecked() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the post follows the flag
    }
};

TEST_F(CloudPlatformTest, AResultPostedWithinTheFrameOfTheCallStillWaitsForTheNextFrame) {
    auto* go = GameObject::Create("starter");
    auto& starter = *go->AddComponent<CheckStarter>();
    // Must be set before the first Step, because Update dereferences it.
    starter.cloud = &cloud;
    Step(); // Update starts the check; the post is drained in this frame's continuations
    // Shows that Update really ran; otherwise the task below would be the empty default.
    ASSERT_GE(starter.startFrame, 0);
    ASSERT_TRUE(starter.check.IsValid());
    EXPECT_TRUE(cloud.DependencyChecked());
    // The worker has finished and the frame of the call is over, but completion still belongs to
    // the next frame.
    EXPECT_FALSE(starter.check.IsCompleted());
    Step();
    ASSERT_TRUE(starter.check.IsCompleted());
    EXPECT_EQ(starter.check.GetResult(), DependencyStatus::Available);
}

TEST_F(CloudPlatformTest, TheMainThreadSeesTheWorkersResultThroughTheFlagsWithoutAFrame) {
    cloud.SetDependencyOutcome(DependencyOutcome::Unavailable(DependencyStatus::UnavailableUpdateRequired));
    auto check = cloud.CheckAndFixDependenciesAsync();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits on the flag without stepping, so no frame can have delivered the result.
    while (!cloud.DependencyChecked() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(cloud.DependencyChecked());
    // The status must be readable as soon as the flag is seen set, so the worker has to store it
    // first.
    EXPECT_EQ(cloud.CheckedStatus(), DependencyStatus::UnavailableUpdateRequired);
    EXPECT_FALSE(check.IsCompleted()); // the task itself completes on the main thread's next frame
    Step();
    EXPECT_EQ(check.GetResult(), DependencyStatus::UnavailableUpdateRequired);
}

TEST_F(CloudPlatformTest, AnOutrightFailureStillSettlesTheCheck) {
    cloud.SetDependencyOutcome(DependencyOutcome::Failure("services crashed"));
    auto check = cloud.CheckAndFixDependenciesAsync();
    Step();
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Status(), TaskStatus::Faulted);
    // Caught by hand instead of with EXPECT_THROW, so that the code and the message can be
    // checked.
    try {
        check.GetResult();
        // Reached if GetResult returns normally; without it, a check that wrongly succeeded would
        // pass unnoticed.
        ADD_FAILURE() << "the check should fail";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Code(), LocalCloudPlatform::CheckFailedErrorCode);
        EXPECT_NE(e.Message().find("services crashed"), std::string::npos);
    }
    EXPECT_TRUE(cloud.DependencyChecked());
    // The flag means that the check has finished, not that it found a status: after a failure it
    // is set while the status is empty.
    EXPECT_EQ(cloud.CheckedStatus(), std::nullopt);

    // A later check runs again with the outcome then set.
    cloud.SetDependencyOutcome(DependencyOutcome::Available());
    auto again = cloud.CheckAndFixDependenciesAsync();
    Step();
    EXPECT_EQ(again.GetResult(), DependencyStatus::Available);
}

TEST_F(CloudPlatformTest, ACallWhileTheCheckIsPendingJoinsIt) {
    auto first = cloud.CheckAndFixDependenciesAsync();
    cloud.SetDependencyOutcome(DependencyOutcome::Unavailable()); // too late for the pending check
    auto second = cloud.CheckAndFixDependenciesAsync();
    Step();
    // Both tasks carry the outcome set before the first call. A separate second check would have
    // picked up Unavailable.
    EXPECT_EQ(first.GetResult(), DependencyStatus::Available);
    EXPECT_EQ(second.GetResult(), DependencyStatus::Available);
}

TEST_F(CloudPlatformTest, DestroyingThePlatformDuringACheckJoinsTheWorkerAndDropsTheResult) {
    // Lives outside the block so the task can still be examined after its platform is gone.
    Task<DependencyStatus> check;
    {
        LocalCloudPlatform shortLived(events);
        DependencyOutcome slow = DependencyOutcome::Available();
        slow.WorkMilliseconds = 20;
        shortLived.SetDependencyOutcome(slow);
        check = shortLived.CheckAndFixDependenciesAsync();
    } // joins here
    // Gives a result that was wrongly posted several frames in which to arrive.
    Step(3);
    EXPECT_FALSE(check.IsCompleted());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CloudPlatformTest, ACheckLeftPendingByAnEngineThatShutDownIsStartedAfresh) {
    auto orphan = cloud.CheckAndFixDependenciesAsync();
    Shutdown(); // before the frame that would settle it
    // A second engine takes over while cloud, with its unsettled check, lives on from the first.
    HeadlessApp next;
    next.Step();
    // Joining the old check would leave this task pending for good, since the frame meant to
    // settle it never came.
    auto fresh = cloud.CheckAndFixDependenciesAsync();
    next.Step();
    ASSERT_TRUE(fresh.IsCompleted());
    EXPECT_EQ(fresh.GetResult(), DependencyStatus::Available);
    // The old task stays unsettled even though the new engine has run frames.
    EXPECT_FALSE(orphan.IsCompleted());
}

TEST_F(CloudPlatformTest, TheCheckNeedsARunningEngine) {
    Shutdown();
    auto check = cloud.CheckAndFixDependenciesAsync();
    // With no engine there is no frame to wait for, so the task is already settled on return. The
    // error is stored in it and surfaces from GetResult, not from the call itself.
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_THROW(check.GetResult(), InvalidOperationError);
}

TEST_F(CloudPlatformTest, EventsAreRecordedWithTextDoubleAndIntegerParameters) {
    // The three-argument form is shorthand for an event with a single text parameter.
    cloud.LogEvent("tap", "button", "play");
    cloud.LogEvent("ad_impression", {Parameter::Text("ad_platform", "local"),
                                     Parameter::Double("value", 0.002), Parameter::Text("currency", "USD")});
    cloud.LogEvent("empty", {});
    cloud.LogEvent("", "k", "v"); // no name: dropped
    const auto& r = events->Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Parameters, (std::vector<Parameter>{Parameter::Text("button", "play")}));
    EXPECT_EQ(r[1].Name, "ad_impression");
    EXPECT_EQ(r[1].Parameters.at(1), Parameter::Double("value", 0.002));
    EXPECT_TRUE(r[2].Parameters.empty());
    // The single warning belongs to the event without a name; an event without parameters is valid
    // and raises none.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(CloudPlatformTest, InstallationIdIsRandomHexKeptInTheGivenStorage) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool keepsStored;
    };
    // A stored id is kept if it is 32 lower-case hex digits. The others each break one rule:
    // capital letters, 16 digits instead of 32, a final "g", or no text at all.
    const Case cases[] = {
        {"nothing stored", std::nullopt, false},
        {"a stored id", "0123456789abcdef0123456789abcdef", true},
        {"upper-case hex", "0123456789ABCDEF0123456789ABCDEF", false},
        {"too short", "0123456789abcdef", false},
        {"not hex", "0123456789abcdef0123456789abcdeg", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // A new platform for each case, so that an id obtained in one case cannot answer for the
        // next.
        LocalCloudPlatform platform(events);
        std::optional<std::string> store = c.stored;
        int saves = 0;
        // The first callback loads and the second saves. Both work on the local store, so the test
        // sees what was written and how often.
        platform.SetInstallationIdStorage({[&] { return store; },
                                           [&](const std::string& id) {
                                               ++saves;
                                               store = id;
                                           }});
        auto first = platform.GetInstallationIdAsync();
        EXPECT_FALSE(first.IsCompleted()) << c.name;
        Step();
        ASSERT_TRUE(first.IsCompleted()) << c.name;
        const auto id = first.GetResult();
        ASSERT_TRUE(id.has_value()) << c.name;
        EXPECT_TRUE(LocalCloudPlatform::IsInstallationId(*id)) << c.name << ": " << *id;
        if (c.keepsStored) {
            EXPECT_EQ(*id, *c.stored) << c.name;
            EXPECT_EQ(saves, 0) << c.name;
        } else {
            // Compares two optionals: with nothing stored, the new id differs from the empty
            // value; otherwise it must differ from the rejected text.
            EXPECT_NE(id, c.stored) << c.name;
            EXPECT_EQ(saves, 1) << c.name;
            // The id handed out must be the one saved, or the next run would load a different one.
            EXPECT_EQ(store, id) << c.name;
        }
        auto second = platform.GetInstallationIdAsync();
        Step();
        // A repeated request gives the same id, whether it was loaded or newly made.
        EXPECT_EQ(second.GetResult(), id) << c.name;
    }
    // Two fresh ids differ (128 random bits).
    EXPECT_NE(LocalCloudPlatform::NewInstallationId(), LocalCloudPlatform::NewInstallationId());
}

TEST_F(CloudPlatformTest, InstallationIdIsNoneWhenUnavailableAndFailsInItsErrorMode) {
    cloud.SetDependencyOutcome(DependencyOutcome::Unavailable());
    auto none = cloud.GetInstallationIdAsync();
    Step();
    // Unavailable services are not an error here: the task succeeds with an empty value.
    EXPECT_EQ(none.GetResult(), std::nullopt);

    // Made available again first, so the failure below comes from the configured error and not
    // from missing services.
    cloud.SetDependencyOutcome(DependencyOutcome::Available());
    cloud.SetInstallationIdError(PlatformError(7, "installations down"));
    auto failed = cloud.GetInstallationIdAsync();
    Step();
    // A failed request also settles within one frame; the error then comes out of GetResult.
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.GetResult(), PlatformError);
}

} // namespace
