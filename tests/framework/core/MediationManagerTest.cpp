/*
 * Checks the mediation manager from its start-up through event sending, timed logs and the resume
 * clock. Build makes the optional cloud manager first and hands it, with a provider for the
 * performance monitor, to the mediation manager; frames are then stepped until IsExistsCMPRequest
 * turns true. Results are read back from the recorded platform events, filtered by Named and
 * reduced to back-end names by Backends, and from the captured log. Start-up events land in the
 * same record, so tests that count their own sends clear it first.
 */
#include "framework/core/MediationManager.h"

#include "framework/core/CloudAppManager.h"
#include "framework/core/PerformanceMonitor.h"
#include "tests/framework/core/ScriptedPerformanceStats.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;
using namespace engine::platform;
using framework::AnalyticsTargets;
using framework::CloudAppManager;
using framework::MediationContext;
using framework::MediationManager;
using framework::MediationSettings;
using framework::PerformanceMonitor;

namespace {

// Only level_up has an attribution token here, so an event with another name, such as the start
// log, never shows up under attribution. Logging is off unless a test asks for it, which keeps
// timed logs out of the tests that count events.
MediationSettings Settings(bool enabledLog = false, float interval = 30.0f) {
    MediationSettings s;
    s.attributionAppToken = "test-app-token";
    s.attributionEventTokens.Set("level_up", "tok-level");
    s.enabledLog = enabledLog;
    s.logIntervalSeconds = interval;
    s.ads.adsSdkKey = "test-sdk-key";
    s.ads.adsInterstitialAdUnitIdAndroid = "inter-unit";
    return s;
}

// Keeps order and duplicates, so comparing the result with a list checks which back ends were
// reached, in what order and how often.
std::vector<std::string> Backends(const std::vector<RecordedEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        out.emplace_back(ToString(e.Backend));
    return out;
}

class MediationManagerTest : public sdk_testing::SdkFixture {
protected:
    MediationManagerTest() {
        stats = std::make_shared<sdk_testing::ScriptedStatsState>();
        // 1536 * 1024 * 1024 bytes, which the interval log must report as 1536 in used_memory_mb.
        stats->allocatedBytes = 1610612736;
        // The monitor's source and the fixture share one state object, so the figures can be
        // changed after the monitor has taken ownership of the source.
        monitor = std::make_shared<PerformanceMonitor>(
            std::make_unique<sdk_testing::ScriptedPerformanceStats>(stats));
        monitor->Initialize();
    }

    // The cloud manager (when wanted) and the mediation manager, built and initialised in
    // that order, as the context does.
    void Build(MediationSettings settings, bool withCloud = true) {
        if (withCloud) {
            cloud = std::make_shared<CloudAppManager>();
            cloud->Initialize();
        }
        manager = std::make_unique<MediationManager>(std::move(settings));
        MediationContext context;
        // Still null when withCloud is false, which is how a test gets a manager without a cloud
        // back end.
        context.cloudApp = cloud;
        // The provider holds its own shared pointer, so the monitor lives at least as long as the
        // stored callback.
        context.performanceMonitor = [m = monitor] { return m; };
        manager->Initialize(std::move(context));
    }
    // Returns false when the flag has not risen within maxFrames. Callers assert on it, because
    // the later checks mean nothing before start-up has ended.
    bool StepUntilReady(int maxFrames = 30) {
        return App().RunUntil([this] { return manager->IsExistsCMPRequest(); }, maxFrames);
    }
    // Returns copies, so a result stays valid after the event record is cleared or grows.
    std::vector<RecordedEvent> Named(std::string_view name) const {
        std::vector<RecordedEvent> out;
        for (const auto& e : AllEvents())
            if (e.Name == name) out.push_back(e);
        return out;
    }

    std::shared_ptr<sdk_testing::ScriptedStatsState> stats;
    std::shared_ptr<PerformanceMonitor> monitor;
    std::shared_ptr<CloudAppManager> cloud;
    // Declared last and so destroyed first, while the cloud manager and the monitor it was given
    // still exist.
    std::unique_ptr<MediationManager> manager;
};

// The order is the manager's own, not that of the flags: Attribution | CloudAnalytics still gives
// cloud before attribution. InstallAttribution alone yields no recorded event.
TEST_F(MediationManagerTest, SendEventReachesTheNamedBackEndsInTheirOrder) {
    Build(Settings());
    ASSERT_TRUE(StepUntilReady());
    ASSERT_TRUE(cloud->IsAvailable());
    struct Case {
        const char* name;
        AnalyticsTargets targets;
        std::vector<std::string> backends;
    };
    const Case cases[] = {
        {"All", AnalyticsTargets::All, {"cloud", "design", "attribution"}},
        {"None", AnalyticsTargets::None, {}},
        {"InstallAttribution alone", AnalyticsTargets::InstallAttribution, {}},
        {"Attribution and cloud",
         AnalyticsTargets::Attribution | AnalyticsTargets::CloudAnalytics,
         {"cloud", "attribution"}},
        {"Design", AnalyticsTargets::DesignAnalytics, {"design"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both SendEvent overloads are held to the same list, so the record is emptied before
        // each. Without the second Clear, the All case would compare six events with three.
        Platform::Events().Clear();
        manager->SendEvent("level_up", "level", "3", c.targets);
        EXPECT_EQ(Backends(AllEvents()), c.backends);
        Platform::Events().Clear();
        manager->SendEvent("level_up", MediationManager::ParameterMap{{"level", "3"}, {"world", "2"}},
                           c.targets);
        EXPECT_EQ(Backends(AllEvents()), c.backends);
    }
}

TEST_F(MediationManagerTest, EachBackEndGetsTheEventInItsOwnForm) {
    Build(Settings());
    ASSERT_TRUE(StepUntilReady());
    Platform::Events().Clear();
    manager->SendEvent("level_up", MediationManager::ParameterMap{{"level", "3"}, {"world", "2"}},
                       AnalyticsTargets::All);
    const auto& events = AllEvents();
    ASSERT_EQ(events.size(), 3u);
    // Indexes 0 and 1 are the cloud and design events, which keep the event name and one entry per
    // parameter.
    for (int i : {0, 1}) {
        EXPECT_EQ(events[i].Name, "level_up");
        EXPECT_EQ(sdk_testing::ParameterNames(events[i]), std::vector<std::string>({"level", "world"}));
    }
    // Attribution: by token, the parameters packed into one.
    EXPECT_EQ(events[2].Name, "tok-level");
    ASSERT_EQ(events[2].Parameters.size(), 1u);
    // The packed value is a JSON object in the order the parameters were given, with the numbers
    // still quoted because parameter values are strings.
    EXPECT_EQ(events[2].Parameters[0].Value, EventValue(std::string(R"({"level":"3","world":"2"})")));
}

TEST_F(MediationManagerTest, WithLoggingOffTheFlagRisesAsAnalyticsStartsAndNoLogIsEverSent) {
    Build(Settings(false));
    EXPECT_FALSE(manager->IsExistsCMPRequest());
    // Stops at the first frame on which analytics reports itself initialised. The flag is then
    // checked without another step, so a rise one frame later would fail.
    ASSERT_TRUE(App().RunUntil([] { return Analytics().IsInitialized(); }, 10));
    EXPECT_TRUE(manager->IsExistsCMPRequest());
    // The ready flag does not wait for the ads service's own report.
    EXPECT_TRUE(Ads().Calls().Count("Initialize") == 1);
    // At the default interval of 30 seconds this span would hold three interval logs if logging
    // were on.
    Step(FramesFor(100));
    EXPECT_TRUE(Named(MediationManager::StartLogEventName).empty());
    EXPECT_TRUE(Named(MediationManager::IntervalLogEventName).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(MediationManagerTest, TheStartLogGoesOutOnceToEveryBackEnd) {
    Build(Settings(true));
    ASSERT_TRUE(StepUntilReady());
    // The ready flag may rise before the start log is out, so one more second is run before
    // looking for it.
    Step(FramesFor(1));
    const auto start = Named(MediationManager::StartLogEventName);
    // Comparing the whole list also proves the log went out once, as a second one would add
    // another pair. The assert guards the use of start[0] below.
    ASSERT_EQ(Backends(start), std::vector<std::string>({"cloud", "design"})); // no attribution token for it
    EXPECT_EQ(sdk_testing::ParameterNames(start[0]),
              std::vector<std::string>({"build_environment", "system_memory_mb", "quality_level"}));
    EXPECT_EQ(start[0].Parameters[0].Value, EventValue(std::string("Production")));
    EXPECT_EQ(start[0].Parameters[1].Value, EventValue(std::to_string(SystemStats::SystemMemoryMB())));
    EXPECT_EQ(start[0].Parameters[2].Value, EventValue(std::string("0")));
}

TEST_F(MediationManagerTest, TheStartUpEventsLandInTheEventFileOfTheDataFolder) {
    // Must come before Build, since the events of interest are sent during start-up.
    Platform::Events().SetFileEnabled(true);
    Build(Settings(true));
    ASSERT_TRUE(StepUntilReady());
    Step(FramesFor(1));
    // Reads the file back instead of the in-memory record, so both the writing and the parsing of
    // each line are covered.
    const auto lines = EventLog::ReadFile(temp / std::string(EventLog::FileName));
    std::vector<std::string> start;
    for (const auto& e : lines)
        if (e.Name == MediationManager::StartLogEventName) start.emplace_back(ToString(e.Backend));
    EXPECT_EQ(start, std::vector<std::string>({"cloud", "design"}));
}

TEST_F(MediationManagerTest, IntervalLogsLeaveEveryIntervalOfGameTimeAndStopWhileTimeStands) {
    Build(Settings(true, 30.0f));
    ASSERT_TRUE(StepUntilReady());
    const double ready = Now();
    // Counts the cloud copies alone, so one interval log counts as one however many other back
    // ends receive it.
    auto cloudIntervals = [this] {
        int n = 0;
        for (const auto& e : Named(MediationManager::IntervalLogEventName))
            n += e.Backend == EventBackend::CloudAnalytics ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(App().RunUntil([&] { return cloudIntervals() == 1; }, FramesFor(31)));
    // The log can leave only on a frame, so it may be up to one frame (1/60 s) late; the small
    // extra term absorbs rounding.
    EXPECT_NEAR(Now() - ready, 30.0, 1.0 / 60 + 1e-6);
    ASSERT_TRUE(App().RunUntil([&] { return cloudIntervals() == 2; }, FramesFor(31)));
    // Measured from ready again, not from the first log, so the lateness of both waits may add up
    // to two frames.
    EXPECT_NEAR(Now() - ready, 60.0, 2.0 / 60 + 1e-6);

    const auto last = Named(MediationManager::IntervalLogEventName).back();
    EXPECT_EQ(sdk_testing::ParameterNames(last),
              std::vector<std::string>({"fps", "cpu_frame_time_ms", "gpu_frame_time_ms",
                                        "average_frame_time_ms", "used_memory_mb", "unused_memory_mb",
                                        "game_time", "resume_unix_seconds", "seconds_since_resume"}));
    EXPECT_EQ(last.Find("used_memory_mb")->Value, EventValue(std::string("1536")));
    EXPECT_EQ(last.Find("resume_unix_seconds")->Value,
              EventValue(std::to_string(manager->ResumeUnixSeconds())));

    // With the scale at zero frames still run but game time stands. The same number of frames at
    // normal speed would have brought three more logs.
    Time::SetTimeScale(0);
    Step(FramesFor(100));
    EXPECT_EQ(cloudIntervals(), 2);
    Time::SetTimeScale(1);
}

TEST_F(MediationManagerTest, ACustomCallbackReplacesTheIntervalParametersUntilItIsCleared) {
    Build(Settings(true, 1.0f));
    ASSERT_TRUE(StepUntilReady());
    // The callback is handed the usual parameters and its return value takes their place. This one
    // ignores its argument, so none of the usual names may remain.
    manager->SetScheduleCustomCallback([](MediationManager::ParameterMap) {
        return MediationManager::ParameterMap{{"custom", "1"}};
    });
    // Drops logs sent before the callback was set, which would still carry the usual parameters.
    Platform::Events().Clear();
    Step(FramesFor(1));
    auto events = Named(MediationManager::IntervalLogEventName);
    // Calling back() on an empty list would be undefined, so the test must stop here if no log
    // came.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(sdk_testing::ParameterNames(events.back()), std::vector<std::string>({"custom"}));

    manager->SetScheduleCustomCallback(nullptr);
    Platform::Events().Clear();
    Step(FramesFor(1));
    events = Named(MediationManager::IntervalLogEventName);
    ASSERT_FALSE(events.empty());
    // The six performance figures plus game_time, resume_unix_seconds and seconds_since_resume.
    EXPECT_EQ(events.back().Parameters.size(), 9u);
}

TEST_F(MediationManagerTest, LosingFocusAndPausingThenComingBackRestartsTheActivityClockOnce) {
    Build(Settings());
    ASSERT_TRUE(StepUntilReady());
    // The game-time clock starts at zero, while the wall-clock stamp is already set by the end of
    // start-up.
    EXPECT_EQ(manager->ResumeTime(), 0.0f);
    EXPECT_GT(manager->ResumeUnixSeconds(), 0);

    manager->OnApplicationFocus(false);
    manager->OnApplicationPause(true);
    Step(FramesFor(2));
    manager->OnApplicationPause(false);
    // Taken right after the pause ends, the moment the clock must restart. Two more seconds pass
    // before focus returns, so a second restart would leave ResumeTime about two seconds later
    // than this value.
    const float back = static_cast<float>(Now());
    Step(FramesFor(2));
    manager->OnApplicationFocus(true);
    EXPECT_EQ(manager->ResumeTime(), back);
}

TEST_F(MediationManagerTest, WithoutACloudManagerCloudEventsAreSkippedWithOneWarning) {
    Build(Settings(), false);
    ASSERT_TRUE(StepUntilReady());
    Platform::Events().Clear();
    // Start-up may log warnings of its own; clearing here leaves just those caused by the two
    // sends.
    log.Clear();
    manager->SendEvent("level_up", "level", "3", AnalyticsTargets::All);
    manager->SendEvent("level_up", "level", "4", AnalyticsTargets::All);
    Step(FramesFor(1));
    // Both sends still reach the other back ends in full; it is the warning that is limited to
    // one, not the delivery.
    EXPECT_EQ(Backends(AllEvents()),
              std::vector<std::string>({"design", "attribution", "design", "attribution"}));
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Mediation:"), 1);
}

TEST_F(MediationManagerTest, WhenTheAnalyticsSettingsObjectCannotLoadTheManagerNeverBecomesReady) {
    // Has to be armed before Build, because start-up is what loads the object.
    AssetRegistry::FailNextLoad(framework::AnalyticsTracker::SettingsObjectAddress);
    Build(Settings());
    Step(FramesFor(5));
    EXPECT_FALSE(manager->IsExistsCMPRequest());
    EXPECT_FALSE(Analytics().IsInitialized());
    EXPECT_TRUE(log.Contains("Analytics: the settings object could not be loaded"));
    // Attribution and the ads service were started before the wait.
    EXPECT_TRUE(framework::AttributionTracker::IsConfigured());
    // One call shows that the ads service was started and that the failed load did not make the
    // start-up run again.
    EXPECT_EQ(Ads().Calls().Count("Initialize"), 1);
}

TEST_F(MediationManagerTest, DestroyingTheManagerDuringTheStartUpEndsItQuietly) {
    Build(Settings(true, 1.0f));
    // No frame has been stepped since Initialize, so the start-up is still under way. The three
    // seconds that follow give any leftover step the chance to run, and none may reach analytics.
    manager.reset();
    Step(FramesFor(3));
    EXPECT_FALSE(Analytics().IsInitialized());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(MediationManagerTest, TheStartUpRunsOncePerRun) {
    Build(Settings());
    // Build has already started the start-up through Initialize. This call comes while it is
    // running and the next one after it has ended; neither may start the services again.
    manager->Init("", false);
    ASSERT_TRUE(StepUntilReady());
    manager->Init("ignored", true);
    Step(FramesFor(1));
    EXPECT_EQ(Ads().Calls().Count("Initialize"), 1);
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Attribution: Start called again"), 0);
}

} // namespace
