/*
 * Drives an AdMediationController against the fake ad service and checks the loads it asks for,
 * what it tells its listener and the analytics events that result. The tests queue load outcomes
 * or raise service callbacks by hand, step frames, then compare the recorded calls, listener texts
 * and events. Start() builds a controller and steps until the service has reported, which is the
 * starting point for the tests of loading, showing and callbacks. Waits are measured in frame
 * numbers and turned into seconds at 60 frames per second.
 */
#include "framework/core/AdMediationController.h"

#include "engine/core/GameObject.h"
#include "tests/framework/core/AdTestSettings.h"
#include "tests/framework/core/RecordingAdListener.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <variant>

using namespace engine;
using namespace engine::platform;
using framework::AdMediationController;
using framework::AdMediationSettings;
using sdk_testing::RecordingAdListener;

namespace {

using sdk_testing::kAppOpenUnit;
using sdk_testing::kBannerUnit;
using sdk_testing::kInterstitialUnit;
using sdk_testing::kRewardedUnit;

// With the empty default splash, Initialize calls the service at once, so a test that is not about
// the start delay need not step through it.
AdMediationSettings Settings(int32_t retryLimit = 5, int32_t fatalLimit = 5, std::string splash = {}) {
    return sdk_testing::AdSettings(retryLimit, fatalLimit, std::move(splash));
}

// The listener is declared before the controller because members are destroyed in reverse order:
// the controller, which holds a pointer to the listener, goes first.
class AdMediationControllerTest : public sdk_testing::SdkFixture {
protected:
    // A controller with the listener set, started, with the service's report in.
    void Start(AdMediationSettings settings = Settings()) {
        controller = std::make_unique<AdMediationController>(std::move(settings));
        // Set before Initialize so that the service's report is the first entry, which is why the
        // tests that compare the whole list of texts expect it to begin with
        // "SdkInitialized:true".
        controller->SetListener(&listener);
        controller->Initialize(false, {});
        // Two frames are enough for the service's report to arrive, whether it is a success or a
        // failure.
        Step(2);
    }
    // Frame numbers in call order, so entry 0 is the first load and entry i + 1 is the load that
    // follows failure i.
    std::vector<int64_t> FramesOf(std::string_view method) const {
        std::vector<int64_t> frames;
        for (const auto& c : Ads().Calls().Of(method))
            frames.push_back(c.frame);
        return frames;
    }
    // The frames of the service's own interstitial load failures.
    void WatchInterstitialFailures() {
        // The handler captures its own shared pointer, so the vector stays alive for as long as
        // the handler does.
        auto frames = _failureFrames;
        _watch.push_back(Ads().OnInterstitialLoadFailed.Add(
            [frames](const std::string&, const ErrorInfo&) { frames->push_back(Time::FrameCount()); }));
    }
    const std::vector<int64_t>& FailureFrames() const { return *_failureFrames; }

    RecordingAdListener listener;
    std::unique_ptr<AdMediationController> controller;

private:
    std::vector<ScopedSubscription> _watch;
    std::shared_ptr<std::vector<int64_t>> _failureFrames = std::make_shared<std::vector<int64_t>>();
};

// The wait doubles with each failure in a row: 2, 4, 8 and 16 seconds after failures one to four.
// The fifth failure meets the retry limit of 5, so it goes to the listener and no further load is
// scheduled.
TEST_F(AdMediationControllerTest, FailedInterstitialLoadsBackOffThenReportTheLimitAndStop) {
    Start();
    for (int i = 0; i < 5; ++i)
        Ads().QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Fail(-1009, "offline"));
    WatchInterstitialFailures();

    controller->LoadInterstitial();
    // The four waits add up to 30 seconds; the extra 5 leave room for the loads themselves.
    Step(FramesFor(2 + 4 + 8 + 16 + 5));
    // Long after the fifth failure nothing has loaded again.
    Step(FramesFor(200));

    const auto loads = FramesOf("LoadInterstitial");
    // The sizes are asserted, not just expected, because the loop below indexes both lists.
    ASSERT_EQ(loads.size(), 5u);
    ASSERT_EQ(FailureFrames().size(), 5u);
    const double expected[] = {2, 4, 8, 16};
    for (int i = 0; i < 4; ++i) {
        // Measured from the failure to the next load, not from load to load, so the time the load
        // itself took is left out. A gap of 120 frames gives 2.0 seconds.
        const double waited = static_cast<double>(loads[i + 1] - FailureFrames()[i]) / 60.0;
        // A wait can only end on a frame boundary, hence one frame of tolerance; the tiny extra
        // term absorbs rounding in the division.
        EXPECT_NEAR(waited, expected[i], 1.0 / 60 + 1e-9) << "reload " << i + 1;
    }
    // Retried failures are not reported; the fifth is, with the limit reached (5 >= 5).
    ASSERT_EQ(listener.Texts(),
              std::vector<std::string>({"SdkInitialized:true", "InterstitialLoadFailed:-1009:true"}));
    // The report goes out in the same frame as the fifth failure, without another wait before it.
    EXPECT_EQ(listener.calls.back().frame, FailureFrames()[4]);
}

TEST_F(AdMediationControllerTest, ASuccessfulLoadResetsTheCountsSoTheNextFailureWaitsTwoSecondsAgain) {
    Start();
    // Only three failures are queued; with the queue used up, the fake lets the next load succeed.
    for (int i = 0; i < 3; ++i)
        Ads().QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Fail(-1009));
    WatchInterstitialFailures();
    controller->LoadInterstitial();
    Step(FramesFor(2 + 4 + 8 + 2)); // three failures, then the fourth load succeeds
    ASSERT_TRUE(controller->IsInterstitialReady());
    ASSERT_EQ(listener.CountOf("InterstitialLoaded"), 1);

    // The closed ad is reloaded by the controller; that load fails once more.
    Ads().QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Fail(-1009));
    controller->ShowInterstitial("placement");
    Step(FramesFor(1));
    ASSERT_EQ(listener.CountOf("InterstitialHidden"), 1);
    // Three seconds cover a 2 second wait but not the 16 seconds a fourth failure in a row would
    // bring, so without the reset the sixth load would be missing.
    Step(FramesFor(3));

    const auto loads = FramesOf("LoadInterstitial");
    ASSERT_EQ(FailureFrames().size(), 4u);
    ASSERT_EQ(loads.size(), 6u); // first, three retries, after closing, one retry
    // Failure 3 (counted from 0) is the one after closing and load 5 is its retry.
    EXPECT_NEAR(static_cast<double>(loads[5] - FailureFrames()[3]) / 60.0, 2.0, 1.0 / 60 + 1e-9);
    // Four failures in all, but never more than three in a row, so the limit of 5 is not met and
    // the listener hears of none.
    EXPECT_EQ(listener.CountOf("InterstitialLoadFailed"), 0);
}

// With an effective limit of 1 the first failure already meets it: it is reported at once and
// never retried. The 10 seconds stepped are well past the 2 second wait a retry would have had.
TEST_F(AdMediationControllerTest, RetryLimitsBelowOneActAsOne) {
    for (int32_t limit : {0, 1}) {
        SCOPED_TRACE(limit);
        // Both logs outlive a pass, so they are cleared to make the counts of 1 below apply to
        // this pass alone.
        listener.Clear();
        Ads().Calls().Clear();
        Start(Settings(limit, 5));
        Ads().QueueLoadOutcome(AdFormat::Rewarded, LoadOutcome::Fail(-1));
        controller->LoadRewardedAd();
        Step(FramesFor(10));
        EXPECT_EQ(controller->RetryLimit(), 1);
        EXPECT_EQ(Ads().Calls().Count("LoadRewardedAd"), 1);
        // -1 is not a fatal code, so the fatal limit is not reached.
        EXPECT_EQ(listener.CountOf("RewardedLoadFailed:-1:false"), 1);
        // Destroyed before the next pass clears the logs, so nothing this controller does can end
        // up in that pass's counts.
        controller.reset();
    }
}

// Here the count must go past the limit: with a limit of 5, failures one to five carry false and
// the sixth carries true. The retry limit differs, being reached at the fifth failure. Reloading
// does not depend on the limit, so the sixth failure is followed by a load as well.
TEST_F(AdMediationControllerTest, FatalDisplayFailuresReportTheLimitOnlyOncePassedEachFollowedByOneLoad) {
    Start();
    // Loads never finish here, so no success resets the count between the failures.
    Ads().SetLoadFrames(100000);
    AdInfo info{kInterstitialUnit, "net", "Interstitial", "p", 0};
    for (int i = 1; i <= 6; ++i) {
        Ads().Raise(Ads().OnInterstitialDisplayFailed, kInterstitialUnit, ErrorInfo{-1009, "display"}, info);
        // Checked before the frame is stepped, so the load has to be requested inside the callback
        // itself, with no back-off.
        EXPECT_EQ(Ads().Calls().Count("LoadInterstitial"), i) << "after failure " << i;
        Step();
    }
    std::vector<std::string> expected = {"SdkInitialized:true"};
    for (int i = 1; i <= 5; ++i)
        expected.push_back("InterstitialFailedToDisplay:-1009:false");
    expected.push_back("InterstitialFailedToDisplay:-1009:true");
    EXPECT_EQ(listener.Texts(), expected);
}

// Checks the classification by itself first, then through a banner failure, to show that only a
// fatal code moves the count.
TEST_F(AdMediationControllerTest, OnlyTheFourFatalCodesCount) {
    struct Case {
        int32_t code;
        bool fatal;
    };
    // The false cases include near misses: -1002 lies next to a fatal code, and 5602 is a fatal
    // code without its sign. The loop further down picks entries 0 and 4 by position, one fatal
    // and one not, so keep these in place.
    const Case cases[] = {{-1000, true}, {-1001, true}, {-1009, true},  {-5602, true},
                          {-1, false},   {0, false},    {-1002, false}, {5602, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AdMediationController::IsFatalError(ErrorInfo{c.code, {}}), c.fatal) << c.code;
    }
    // With a fatal limit of 1, one banner failure reports the limit exactly when it is fatal.
    Start(Settings(5, 1));
    for (const Case& c : {cases[0], cases[4]}) {
        listener.Clear();
        Ads().Raise(Ads().OnBannerLoaded, kBannerUnit, AdInfo{}); // resets the banner count
        Ads().Raise(Ads().OnBannerLoadFailed, kBannerUnit, ErrorInfo{c.code, {}});
        // The BannerLoaded raised above is also recorded, so only the last text is the failure.
        EXPECT_EQ(listener.Texts().back(),
                  "BannerLoadFailed:" + std::to_string(c.code) + ":" + (c.fatal ? "true" : "false"));
    }
}

// One paid impression fans out three ways: an ad_impression event for cloud analytics, a revenue
// record for attribution and a callback to the listener. A second subscription or a second send
// would show up as a count of 2.
TEST_F(AdMediationControllerTest, OneRevenueCallbackGivesOneImpressionEventAndOneAttributionRecord) {
    Start();
    Ads().SetRevenue(0.0125);
    controller->LoadInterstitial();
    Step();
    ASSERT_TRUE(controller->IsInterstitialReady());
    // Cleared after loading, so the lists below hold only what the show produced.
    Platform::Events().Clear();
    controller->ShowInterstitial("level_end");
    Step(FramesFor(1));

    const auto cloud = EventsOf(EventBackend::CloudAnalytics);
    ASSERT_EQ(cloud.size(), 1u);
    const RecordedEvent& e = cloud[0];
    EXPECT_EQ(e.Name, "ad_impression");
    // The order matters as well as the names, because the checks below read the values by index.
    EXPECT_EQ(sdk_testing::ParameterNames(e),
              std::vector<std::string>(
                  {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(e.Parameters[1].Value, EventValue(std::string(FakeAdsSdk::kNetworkName)));
    EXPECT_EQ(e.Parameters[2].Value, EventValue(std::string(kInterstitialUnit)));
    EXPECT_EQ(e.Parameters[3].Value, EventValue(std::string("Interstitial")));
    // The value must be sent as a number, not as text; std::get would throw on another type, so
    // the type is asserted first.
    ASSERT_TRUE(std::holds_alternative<double>(e.Parameters[4].Value));
    EXPECT_EQ(std::get<double>(e.Parameters[4].Value), 0.0125);
    EXPECT_EQ(e.Parameters[5].Value, EventValue(std::string("USD")));

    const auto attribution = EventsOf(EventBackend::Attribution);
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].Name, LocalAttributionSdk::AdRevenueEventName);
    EXPECT_EQ(attribution[0].Find("revenue")->Value, EventValue(0.0125));
    EXPECT_EQ(attribution[0].Find("ad_unit")->Value, EventValue(std::string(kInterstitialUnit)));
    // The placement is the string given to ShowInterstitial, so it has to travel through the
    // service and come back in the ad info.
    EXPECT_EQ(attribution[0].Find("placement")->Value, EventValue(std::string("level_end")));
    EXPECT_EQ(listener.CountOf("InterstitialRevenuePaid"), 1);
}

TEST_F(AdMediationControllerTest, AClickIsPassedOnAndLoggedToCloudAnalytics) {
    Start();
    controller->LoadRewardedAd();
    Step();
    // Keeps the ad open for five frames, so it is still showing when the click comes one frame
    // later.
    Ads().SetShowFrames(5);
    controller->ShowRewardedAd("bonus");
    Step();
    ASSERT_TRUE(Ads().Click(AdFormat::Rewarded, kRewardedUnit));
    // Drops the events of the show itself. The click's event is not lost by this, since the
    // service delivers the click callback during the next step.
    Platform::Events().Clear();
    Step();
    EXPECT_EQ(listener.CountOf("AdClicked:reward-unit"), 1);
    const auto cloud = EventsOf(EventBackend::CloudAnalytics);
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].Name, "ad_click");
    // The same leading fields as an impression, without value and currency, since a click carries
    // no revenue.
    EXPECT_EQ(sdk_testing::ParameterNames(cloud[0]),
              std::vector<std::string>({"ad_platform", "ad_source", "ad_unit_name", "ad_format"}));
}

// A rewarded ad counts two loads, the test's own and one reload after closing. An app open ad
// stays at the single load the test asked for.
TEST_F(AdMediationControllerTest, ClosingARewardedAdReloadsItOnceAndAnAppOpenAdNever) {
    Start();
    controller->LoadRewardedAd();
    controller->LoadAppOpenAd();
    Step();
    ASSERT_TRUE(controller->IsRewardedAdReady());
    ASSERT_TRUE(controller->IsAppOpenAdReady());

    controller->ShowRewardedAd("bonus");
    // Half a second, 30 frames, is enough for the ad to show, grant its reward, close and be
    // reloaded.
    Step(FramesFor(0.5));
    EXPECT_EQ(Ads().Calls().Count("LoadRewardedAd"), 2);
    EXPECT_EQ(listener.CountOf("RewardedReceivedReward:1:reward"), 1);
    EXPECT_EQ(listener.CountOf("RewardedHidden"), 1);

    controller->ShowAppOpenAd("resume");
    Step(FramesFor(0.5));
    EXPECT_EQ(listener.CountOf("AppOpenHidden"), 1);
    EXPECT_EQ(Ads().Calls().Count("LoadAppOpenAd"), 1);
}

TEST_F(AdMediationControllerTest, ShowingAnAdThatIsNotReadyDoesNothing) {
    Start();
    // Removes the "SdkInitialized:true" left by Start, so that the list can be expected to be
    // empty at the end.
    listener.Clear();
    controller->ShowRewardedAd("bonus");
    controller->ShowInterstitial("level_end");
    controller->ShowAppOpenAd("resume");
    Step(FramesFor(1));
    EXPECT_EQ(Ads().Calls().Count("ShowRewardedAd"), 0);
    EXPECT_EQ(Ads().Calls().Count("ShowInterstitial"), 0);
    EXPECT_EQ(Ads().Calls().Count("ShowAppOpenAd"), 0);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(AdMediationControllerTest, AListenerIsToldOfTheServiceReportOnceWhenEverItIsSet) {
    // Set before the report: told when it arrives.
    controller = std::make_unique<AdMediationController>(Settings());
    controller->SetListener(&listener);
    controller->Initialize(false, {});
    // Initialize does not report from inside the call; the listener hears of it in a later frame.
    EXPECT_TRUE(listener.calls.empty());
    Step(3);
    EXPECT_EQ(listener.Texts(), std::vector<std::string>({"SdkInitialized:true"}));

    // Set after it: told at once, with the stored outcome.
    RecordingAdListener late;
    // Replaces the first listener. The outcome is repeated to the newcomer only, and the later
    // frames add nothing to either.
    controller->SetListener(&late);
    EXPECT_EQ(late.Texts(), std::vector<std::string>({"SdkInitialized:true"}));
    Step(3);
    EXPECT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(late.calls.size(), 1u);
}

TEST_F(AdMediationControllerTest, AFailedServiceStartIsReportedAsFalse) {
    // Has to come before Start, which steps far enough for the outcome to be reported.
    Ads().SetInitSucceeds(false);
    Start();
    EXPECT_FALSE(controller->IsSdkInitialized());
    EXPECT_EQ(listener.Texts(), std::vector<std::string>({"SdkInitialized:false"}));
}

// The delay needs both a named splash and a stored flag that is not true. A store that is not open
// counts as a first start, the same as a stored false.
TEST_F(AdMediationControllerTest, TheServiceStartsAfterTheSplashDelayOnlyOnTheFirstStartWithASplash) {
    struct Case {
        const char* name;
        std::string splash;
        std::optional<bool> storedFlag; // none: the store is not open
        bool delayed;
    };
    const Case cases[] = {
        {"first start, splash", "Splash", std::nullopt, true},
        {"first start, splash, flag stored false", "Splash", false, true},
        {"second start, splash", "Splash", true, false},
        {"no splash", "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is static and would carry the flag of the previous case into this one.
        framework::SaveStore::ResetForTests();
        if (c.storedFlag) {
            OpenSaveStore();
            framework::SaveStore::SetBool(AdMediationController::SdkInitializedKey, *c.storedFlag);
        }
        Ads().Calls().Clear();
        AdMediationController ads(Settings(5, 5, c.splash));
        const double start = Now();
        ads.Initialize(false, {});
        if (!c.delayed) {
            // No frame has been stepped, so without a delay the service must be started inside
            // Initialize itself.
            EXPECT_EQ(Ads().Calls().Count("Initialize"), 1);
            continue;
        }
        EXPECT_EQ(Ads().Calls().Count("Initialize"), 0);
        // Runs frame by frame until the call appears and gives up after 5 seconds, so the time
        // read next is that of the start, within one frame.
        App().RunUntil([] { return Ads().Calls().Count("Initialize") > 0; }, FramesFor(5));
        EXPECT_NEAR(Now() - start, AdMediationController::StartDelaySeconds, 1.0 / 60 + 1e-9);
        EXPECT_EQ(Ads().SdkKey(), "test-sdk-key");
    }
}

TEST_F(AdMediationControllerTest, CancellingTheSplashDelayLeavesTheServiceUnstarted) {
    CancellationTokenSource cts;
    controller = std::make_unique<AdMediationController>(Settings(5, 5, "Splash"));
    controller->SetListener(&listener);
    controller->Initialize(false, cts.Token());
    Step(FramesFor(1));
    // The cancel has to land while the delay is still running; after it the service would already
    // have been called and the count would be 1.
    cts.Cancel();
    Step(FramesFor(3));
    EXPECT_EQ(Ads().Calls().Count("Initialize"), 0);
    // No handler was subscribed: a service callback reaches nobody.
    Ads().Raise(Ads().OnSdkInitialized, SdkConfiguration{true});
    EXPECT_TRUE(listener.calls.empty());
    // Cancelling is an ordinary way to end the start, so it must not leave an error in the log.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AdMediationControllerTest, TheSavedFlagIsWrittenAndReadThroughTheStore) {
    EXPECT_FALSE(AdMediationController::WasSdkInitialized()); // store not open: false, no failure
    AdMediationController::MarkSdkInitialized();              // swallowed
    OpenSaveStore();
    EXPECT_FALSE(AdMediationController::WasSdkInitialized());
    AdMediationController::MarkSdkInitialized();
    EXPECT_TRUE(AdMediationController::WasSdkInitialized());
    // Reads the flag by its literal key, so a change of the key, which would lose flags already
    // saved by players, fails here.
    EXPECT_TRUE(framework::SaveStore::GetBool("GDPRShowed"));
}

// A listener that is an engine component.
class ListenerComponent : public Component, public RecordingAdListener {};

TEST_F(AdMediationControllerTest, AListenerObjectThatIsDestroyedIsNoLongerCalled) {
    Start();
    GameObject* holder = GameObject::Create("AdListener");
    auto* component = holder->AddComponent<ListenerComponent>();
    controller->SetListener(component);
    Object::Destroy(holder);
    // Gives the destruction a frame to take effect before the event is raised.
    Step();
    // The controller still handles the event (the reload) without touching the listener.
    Ads().Raise(Ads().OnInterstitialHidden, kInterstitialUnit, AdInfo{});
    // This test asks for no load itself, so the one counted is the reload made by the hidden
    // handler, which proves that the handler ran.
    EXPECT_EQ(Ads().Calls().Count("LoadInterstitial"), 1);
}

TEST_F(AdMediationControllerTest, TheBannerGoesToItsUnitAndItsLayoutIsZeroWhenUnknown) {
    Start();
    // With no banner created yet, the layout comes back as zeros with a warning in the log, not as
    // a failure.
    EXPECT_EQ(controller->GetBannerLayout().width, 0.0f);
    EXPECT_EQ(log.Count(LogType::Warning) > 0, true);
    controller->CreateBanner(framework::BannerPosition::BottomCenter, "home");
    controller->ShowBanner();
    Step(3);
    EXPECT_TRUE(Ads().IsBannerVisible(kBannerUnit));
    EXPECT_GT(controller->GetBannerLayout().width, 0.0f);
    EXPECT_EQ(listener.CountOf("BannerLoaded"), 1);
    EXPECT_EQ(listener.CountOf("BannerRevenuePaid"), 1);
    const auto created = Ads().Calls().Of("CreateBanner");
    ASSERT_EQ(created.size(), 1u);
    // The settings name an MRec unit too, so this also shows that the two are not mixed up.
    EXPECT_EQ(created[0].args[0], kBannerUnit);
}

TEST_F(AdMediationControllerTest, DestroyingTheControllerWhileARetryWaitsEndsTheRetry) {
    Start();
    Ads().QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Fail(-1009));
    controller->LoadInterstitial();
    // After one second the load has failed and its 2 second wait is about half over.
    Step(FramesFor(1));
    controller.reset();
    // Runs well past the moment the retry was due; the count of 1 is the first load alone.
    Step(FramesFor(3));
    EXPECT_EQ(Ads().Calls().Count("LoadInterstitial"), 1);
}

} // namespace
