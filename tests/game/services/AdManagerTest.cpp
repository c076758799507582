/*
 * Checks how AdManager turns requests and ad results into service calls and events of its own.
 * Most tests go through the fixture: BuildAds() sets the objects up, StartService() starts the ad
 * service, StartAds() leaves a started service with an interstitial and a rewarded ad ready, and
 * Step() advances frames. Others call the manager's result handlers directly, to choose the error
 * code and the flag themselves. CallCount() gives the calls made to the service by name, so
 * several tests compare a count taken before an action with one taken after it.
 */
#include "game/services/AdManager.h"

#include "framework/core/ProjectSettings.h"
#include "framework/core/SaveStore.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::platform::AdFormat;
using engine::platform::LoadOutcome;
using engine::platform::ShowOutcome;
using game::AdManager;

namespace {

class AdManagerTest : public services_test::AdsFixture {
protected:
    // Counts raises of an event without arguments.
    std::shared_ptr<int> Count(engine::Event<game::AdManager>& event) {
        // The handler holds its own share of the counter, so a raise after the caller has dropped
        // its pointer still writes to valid memory.
        auto count = std::make_shared<int>(0);
        _subs.push_back(event.Add([count] { ++*count; }));
        return count;
    }

private:
    // Keeps the subscriptions alive for the whole test; a ScopedSubscription left as a temporary
    // in Count() would end at once.
    std::vector<engine::ScopedSubscription> _subs;
};

TEST_F(AdManagerTest, ABannerAskedForBeforeTheServiceStartedIsShownWhenItStarts) {
    BuildAds();
    ads->ShowBanner();
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_EQ(CallCount("ShowBanner"), 0);
    // The request is remembered rather than dropped, and the service start below acts on it.
    EXPECT_TRUE(ads->BannerRequested());

    StartService();
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(CallCount("CreateBanner"), 1);
    EXPECT_EQ(CallCount("ShowBanner"), 1);
    EXPECT_TRUE(Ads().IsBannerVisible(services_test::kBannerUnit));
    // The banner is made at the bottom centre; the first loads are in.
    EXPECT_EQ(CallCount("LoadInterstitial"), 1);
    EXPECT_EQ(CallCount("LoadRewardedAd"), 1);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardAdReady());
    EXPECT_TRUE(framework::AdMediationController::WasSdkInitialized());
}

TEST_F(AdManagerTest, ABannerAskedForAfterTheStartIsShownAtOnce) {
    StartAds();
    EXPECT_EQ(CallCount("ShowBanner"), 0);
    ads->ShowBanner();
    EXPECT_EQ(CallCount("ShowBanner"), 1);
    // Shown straight away, so no request is left pending for a later start.
    EXPECT_FALSE(ads->BannerRequested());
}

TEST_F(AdManagerTest, AFailedServiceStartStillCountsAsStartedLoadsAndWarnsOnce) {
    Ads().SetInitSucceeds(false);
    BuildAds();
    // Drops what was logged while building, so that the single warning counted below comes from
    // the start.
    log.Clear();
    StartService();
    EXPECT_TRUE(ads->IsInitialized());
    // A failed start must still lead to loads, otherwise no ad could become ready in this run.
    EXPECT_GE(CallCount("LoadInterstitial"), 1);
    EXPECT_GE(CallCount("LoadRewardedAd"), 1);
    EXPECT_EQ(log.CountWithPrefix(engine::LogType::Warning, "AdManager:"), 1);
}

TEST_F(AdManagerTest, AFailedLoadIsAskedForAgainAtOnceUnlessTheRetryFlagIsSet) {
    struct Case {
        const char* name;
        AdFormat format;
        int32_t code; // -1009 counts against the fatal limit of 1, -1 does not
        bool reloads;
    };
    // Both formats are tried with both codes, because each has its own failure handler. With a
    // limit of 1, a single -1009 is enough to set the flag.
    const Case cases[] = {
        {"interstitial, flag clear", AdFormat::Interstitial, -1, true},
        {"interstitial, flag set", AdFormat::Interstitial, -1009, false},
        {"rewarded, flag clear", AdFormat::Rewarded, -1, true},
        {"rewarded, flag set", AdFormat::Rewarded, -1009, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAds();
        const char* load = c.format == AdFormat::Interstitial ? "LoadInterstitial" : "LoadRewardedAd";
        const auto checks = Count(ads->OnAdNetworkCheckResult);
        // Show the ready ad so that the controller's reload after the close takes the failure.
        Ads().QueueLoadOutcome(c.format, LoadOutcome::Fail(c.code, "no fill"));
        // Taken after StartAds(), whose own first loads would otherwise be counted in the
        // difference.
        const int before = CallCount(load);
        if (c.format == AdFormat::Interstitial) {
            ads->ShowInterstitial();
        } else {
            ads->ShowRewardAd();
        }
        Step(4); // closed, reloaded, failed, and a frame for what follows
        // One load after the close (the controller's), one more only when the flag is clear.
        EXPECT_EQ(CallCount(load) - before, c.reloads ? 2 : 1);
        // The two reactions exclude each other: without the flag the manager loads again and stays
        // silent, with it the network check is raised and no load follows.
        EXPECT_EQ(*checks, c.reloads ? 0 : 1);
        // The next case starts from nothing: a controller or service state carried over would
        // bring its failure count and call counts along.
        controller.reset();
        engine::platform::Platform::ResetForTests();
        game::AdServices::ResetForTests();
    }
}

TEST_F(AdManagerTest, ABannerLoadFailureNeverReloadsAndReportsOnlyWithTheFlag) {
    StartAds();
    const auto checks = Count(ads->OnAdNetworkCheckResult);
    const int creates = CallCount("CreateBanner");
    // The second argument is the retry flag that the controller passes along; with it clear,
    // nothing is reported.
    ads->OnBannerAdLoadFailed({-1, "no fill"}, false);
    EXPECT_EQ(*checks, 0);
    ads->OnBannerAdLoadFailed({-1009, "offline"}, true);
    EXPECT_EQ(*checks, 1);
    // This format stays silent even with the flag set, so the count remains at the banner's 1.
    ads->OnMRecAdLoadFailed({-1009, "offline"}, true);
    EXPECT_EQ(*checks, 1);
    // Neither failure led to a new banner, unlike the full-screen formats, which load again when
    // the flag is clear.
    EXPECT_EQ(CallCount("CreateBanner"), creates);
}

TEST_F(AdManagerTest, TheFatalErrorLimitSetAtRunTimeDecidesWhenTheNetworkCheckIsRaised) {
    // Set before the service starts, the limit outlasts the start, which reads the settings' 1;
    // the project settings hold it from then on.
    framework::ProjectSettings::SetInstanceForTests(std::make_shared<framework::ProjectSettings>());
    BuildAds(services_test::AdSettings(1, 1));
    // Goes to the project settings at once, before the service has started; the controller is
    // checked after the start.
    ads->SetFatalErrorLimitCount(3);
    EXPECT_EQ(framework::ProjectSettings::Instance()->adsSdkFatalErrorLimit, 3);
    StartService();
    EXPECT_EQ(controller->FatalErrorLimit(), 3);
    // Loads never finish, so no success resets the count between the failures.
    Ads().SetLoadFrames(100000);
    const auto checks = Count(ads->OnAdNetworkCheckResult);
    const engine::platform::AdInfo info{services_test::kInterstitialUnit, "net", "Interstitial", "p", 0};
    // Raises the service's own event instead of calling the manager, so that the controller counts
    // the failure and decides on the flag.
    const auto fail = [&] {
        Ads().Raise(Ads().OnInterstitialDisplayFailed, services_test::kInterstitialUnit,
                    engine::platform::ErrorInfo{-1009, "offline"}, info);
    };
    // Brings the count to 3, which equals the limit but does not pass it. The fourth failure does,
    // and raises the check.
    for (int i = 1; i <= 3; ++i)
        fail();
    EXPECT_EQ(*checks, 0); // a display failure is flagged once the count passes the limit
    fail();
    EXPECT_EQ(*checks, 1);
    // Lowered at run time, it takes effect at the next failure; below 1 counts as 1.
    ads->SetFatalErrorLimitCount(0);
    // The controller works with at least 1, while the project settings keep the 0 as given, so the
    // two can differ.
    EXPECT_EQ(controller->FatalErrorLimit(), 1);
    EXPECT_EQ(framework::ProjectSettings::Instance()->adsSdkFatalErrorLimit, 0);
    // The earlier failures still count, so one more is enough to raise the check again under the
    // lowered limit.
    fail();
    EXPECT_EQ(*checks, 2);
}

TEST_F(AdManagerTest, ADisplayFailureReportsTheNetworkCheckFirstWhenFlagged) {
    StartAds();
    std::vector<std::string> order;
    std::vector<engine::ScopedSubscription> subs;
    subs.emplace_back(ads->OnAdNetworkCheckResult.Add([&] { order.push_back("check"); }));
    subs.emplace_back(ads->OnInterstitialFailedToDisplayAction.Add([&] { order.push_back("interstitial"); }));
    subs.emplace_back(ads->OnRewardAdFailedToDisplayAction.Add([&] { order.push_back("rewarded"); }));
    // Without the flag only the format's own event is raised. With it, the network check comes
    // first, so its listeners run before those of the failed format.
    ads->OnInterstitialFailedToDisplay({-1, "x"}, false);
    ads->OnRewardedAdFailedToDisplay({-1, "x"}, true);
    EXPECT_EQ(order, (std::vector<std::string>{"interstitial", "check", "rewarded"}));
}

TEST_F(AdManagerTest, ARewardedAdPassesTheServicesAmountOnUnchanged) {
    StartAds();
    // An amount other than 1 is used so that a fixed or default reward would be noticed.
    Ads().SetReward({"gems", 7});
    std::vector<int32_t> amounts;
    const auto shown = Count(ads->OnRewardAdCallShowAction);
    const auto hidden = Count(ads->OnRewardAdHiddenAction);
    engine::ScopedSubscription sub(
        ads->OnRewardAdReceivedRewardAction.Add([&](int32_t a) { amounts.push_back(a); }));
    ads->ShowRewardAd();
    EXPECT_EQ(*shown, 1); // raised inside the call
    // The reward and the close arrive on later frames, unlike the call event checked above.
    Step(5);
    EXPECT_EQ(amounts, std::vector<int32_t>{7});
    EXPECT_EQ(*hidden, 1);
}

TEST_F(AdManagerTest, ShowCallsRaiseTheirEventsEvenWhenNoAdIsReady) {
    // The service is not started here, so neither format has an ad to show.
    BuildAds(); // nothing loaded
    const auto interstitial = Count(ads->OnInterstitialCallShowAction);
    const auto rewarded = Count(ads->OnRewardAdCallShowAction);
    ads->ShowInterstitial();
    ads->ShowRewardAd();
    Step(3);
    // These events tell that a show was asked for, not that an ad appeared; a listener must not
    // take them as proof of a display.
    EXPECT_EQ(*interstitial, 1);
    EXPECT_EQ(*rewarded, 1);
    EXPECT_FALSE(Ads().IsShowing());
}

TEST_F(AdManagerTest, TheFirstAppOpenResultStartsTheOtherFormatsOnce) {
    // A failed first result has to start the other formats just like a loaded one, otherwise they
    // would wait for an ad that never came.
    for (bool firstLoaded : {false, true}) {
        SCOPED_TRACE(firstLoaded ? "loaded" : "failed");
        // The service is not started, so the banner and the loads counted below can come only from
        // the app-open result.
        BuildAds();
        std::vector<bool> results;
        engine::ScopedSubscription sub(
            ads->OnAppOpenLoadedAction.Add([&](bool loaded, float) { results.push_back(loaded); }));
        if (firstLoaded) {
            ads->OnAppOpenAdLoaded({});
        } else {
            ads->OnAppOpenAdLoadFailed({-1, "no fill"});
        }
        EXPECT_FALSE(ads->firstAppOpenAdLoading());
        EXPECT_EQ(CallCount("CreateBanner"), 1);
        EXPECT_EQ(CallCount("LoadInterstitial"), 1);
        EXPECT_EQ(CallCount("LoadRewardedAd"), 1);
        // Later results still reach the listeners, as the three entries in results show, but they
        // no longer create a banner or start loads.
        ads->OnAppOpenAdLoaded({});
        ads->OnAppOpenAdLoadFailed({-1, "no fill"});
        EXPECT_EQ(CallCount("CreateBanner"), 1);
        EXPECT_EQ(CallCount("LoadInterstitial"), 1);
        EXPECT_EQ(results, (std::vector<bool>{firstLoaded, true, false}));
        // Initialize leaves the automatic show off: a loaded app-open ad was not shown.
        EXPECT_EQ(CallCount("ShowAppOpenAd"), 0);
        // Clears the call counts too, which lets the second pass expect exactly 1 again.
        controller.reset();
        engine::platform::Platform::ResetForTests();
    }
}

TEST_F(AdManagerTest, TheAppOpenAdIsShownAtMostOncePerRun) {
    StartAds();
    const auto callShow = Count(ads->OnAppOpenCallShowAction);
    const auto hidden = Count(ads->OnAppOpenHiddenAction);
    EXPECT_FALSE(ads->IsAppOpenAdReady()); // nothing loaded an app-open ad yet
    // Asked of the controller directly, since the start in this test loads no app-open ad.
    controller->LoadAppOpenAd();
    Step(2);
    ASSERT_TRUE(ads->IsAppOpenAdReady());
    ads->ShowAppOpenAd();
    EXPECT_EQ(*callShow, 1);
    EXPECT_EQ(CallCount("ShowAppOpenAd"), 1);
    // Shown: ready from now on, whatever the service says.
    EXPECT_TRUE(ads->IsAppOpenAdReady());
    Step(4);
    EXPECT_EQ(*hidden, 1); // the ad closed
    // The second request shows nothing and raises no call event, but it raises the hidden event at
    // once. Code that waits for the ad to close therefore carries on in both cases.
    ads->ShowAppOpenAd();
    EXPECT_EQ(*callShow, 1);
    EXPECT_EQ(*hidden, 2);
    EXPECT_EQ(CallCount("ShowAppOpenAd"), 1);
    // Armed again, and shown by itself on the next load.
    ads->SetNeedAppOpen(true);
    // With both switches set, the loaded result below leads to a show without a call to
    // ShowAppOpenAd() from the test.
    ads->SetAutoShowAppOpen(true);
    ads->OnAppOpenAdLoaded({});
    EXPECT_EQ(*callShow, 2);
}

TEST_F(AdManagerTest, ANetworkReturnLoadsOnlyTheFormatsWithoutAnAd) {
    StartAds();
    ads->ShowInterstitial(); // consumes the ready interstitial
    // Counted right after the show and with no frame stepped, so the controller's reload after the
    // close has not happened yet and the interstitial slot is still empty.
    const int interstitials = CallCount("LoadInterstitial");
    const int rewarded = CallCount("LoadRewardedAd");
    ads->OnNetworkReturn();
    EXPECT_EQ(CallCount("LoadInterstitial"), interstitials + 1);
    // The rewarded ad is still ready, so a second load for it would be wasted.
    EXPECT_EQ(CallCount("LoadRewardedAd"), rewarded);
}

TEST_F(AdManagerTest, EachPaidImpressionBecomesARevenueEventOfItsFormat) {
    StartAds();
    Ads().SetRevenue(0.0125);
    struct Logged {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    std::vector<Logged> logged;
    engine::ScopedSubscription sub(
        ads->OnEventLogging.Add([&](const std::string& name, AdManager::ParameterMap& parameters) {
            // The parameters arrive by reference, so they are copied out here to be compared after
            // the raise.
            logged.push_back({name, {parameters.begin(), parameters.end()}});
        }));
    ads->ShowInterstitial();
    Step(4);
    // Asserted because the next lines read logged[0].
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].name, AdManager::InterstitialRevenueEventName());
    // The comparison includes the order in which the map is walked, so a new or renamed key can
    // change where its entry belongs.
    const std::vector<std::pair<std::string, std::string>> expected{
        {AdManager::RevenueSourceKey(), AdManager::RevenueSourceValue()},
        {AdManager::NetworkNameKey(), engine::platform::FakeAdsSdk::kNetworkName},
        {AdManager::AdUnitIdKey(), services_test::kInterstitialUnit},
        {AdManager::AdFormatKey(), "Interstitial"},
        {AdManager::RevenueKey(), "0.0125"},
        {AdManager::CurrencyKey(), AdManager::CurrencyValue()},
    };
    EXPECT_EQ(logged[0].parameters, expected);

    // Every format has a name of its own.
    const framework::AdEventInfo info{"unit", "net", "Banner", "", 1.0};
    ads->OnBannerAdRevenuePaid("unit", info);
    ads->OnMRecAdRevenuePaid("unit", info);
    ads->OnRewardedAdRevenuePaid("unit", info);
    ads->OnAppOpenAdRevenuePaid("unit", info);
    ASSERT_EQ(logged.size(), 5u);
    const std::vector<std::string> names{logged[1].name, logged[2].name, logged[3].name, logged[4].name};
    EXPECT_EQ(names, (std::vector<std::string>{
                         AdManager::BannerRevenueEventName(), AdManager::MRecRevenueEventName(),
                         AdManager::RewardedRevenueEventName(), AdManager::AppOpenRevenueEventName()}));
}

TEST_F(AdManagerTest, IsFiledUnderItsOwnTypeOnly) {
    BuildAds();
    const auto types = ads->GetInstanceTypes();
    // A single entry means that a lookup by a base type would not find the manager.
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].Type, std::type_index(typeid(AdManager)));
    EXPECT_EQ(types[0].Instance, ads);
    EXPECT_FALSE(ads->GetName().empty());
}

} // namespace
