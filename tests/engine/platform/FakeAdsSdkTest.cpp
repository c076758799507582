/*
 * Drives FakeAdsSdk one frame at a time on a headless engine and checks which callbacks arrive, in
 * what order and on which frame. A Recorder subscribed to the service's events turns callbacks
 * into a list of entries, and the tests compare the names in it with an expected list. The usual
 * path is Init, a scripted outcome, LoadReady, a show, then Step or Settle before the entries are
 * read. Full-screen shows end by an overlay's answer, given by the built-in headless one or by a
 * ScriptedOverlay that the test controls. The remaining tests cover the headless overlay, the call
 * log and the service's lifetime.
 */
#include "engine/platform/FakeAdsSdk.h"

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace engine;
using namespace engine::platform;

namespace {

using Names = std::vector<std::string>;

// Everything the service raises, with the frame it arrived in.
class Recorder {
public:
    // Holds the subscriptions made below. Their handlers capture this, so a Recorder has to stay
    // at one address while they are live.
    engine::CompositeDisposable subs;
    struct Entry {
        int64_t frame = 0;
        std::string name; // "Rewarded.ReceivedReward"
        std::string unit;
        // Keeps its default value for load failures, because that event brings just a unit and an
        // error.
        AdInfo info;
        ErrorInfo error;
        Reward reward;
        bool success = false; // SdkInitialized
    };

    // Subscribes on construction, so the service must already exist and callbacks raised before
    // this point are not in the entries.
    explicit Recorder(AdsSdk& sdk) {
        sdk.OnSdkInitialized
            .Add([this](const SdkConfiguration& c) {
                Entry e = Make("SdkInitialized", "");
                e.success = c.success;
                entries.push_back(e);
            })
            .AddTo(subs);
        // The names follow the "Format.Event" pattern that Name() builds from ToString(format). A
        // different spelling here would make the lookups by Name() miss.
        Info(sdk.OnBannerLoaded, "Banner.Loaded");
        Error(sdk.OnBannerLoadFailed, "Banner.LoadFailed");
        Info(sdk.OnBannerClicked, "Banner.Clicked");
        Info(sdk.OnBannerRevenuePaid, "Banner.RevenuePaid");
        Info(sdk.OnMRecLoaded, "MRec.Loaded");
        Error(sdk.OnMRecLoadFailed, "MRec.LoadFailed");
        Info(sdk.OnMRecClicked, "MRec.Clicked");
        Info(sdk.OnMRecRevenuePaid, "MRec.RevenuePaid");
        Info(sdk.OnInterstitialLoaded, "Interstitial.Loaded");
        Error(sdk.OnInterstitialLoadFailed, "Interstitial.LoadFailed");
        Info(sdk.OnInterstitialHidden, "Interstitial.Hidden");
        DisplayFailed(sdk.OnInterstitialDisplayFailed, "Interstitial.DisplayFailed");
        Info(sdk.OnInterstitialClicked, "Interstitial.Clicked");
        Info(sdk.OnInterstitialRevenuePaid, "Interstitial.RevenuePaid");
        Info(sdk.OnRewardedLoaded, "Rewarded.Loaded");
        Error(sdk.OnRewardedLoadFailed, "Rewarded.LoadFailed");
        Info(sdk.OnRewardedHidden, "Rewarded.Hidden");
        DisplayFailed(sdk.OnRewardedDisplayFailed, "Rewarded.DisplayFailed");
        // Wired by hand because its handler takes a unit, a reward and an AdInfo, a shape none of
        // the three helpers accepts.
        sdk.OnRewardedReceivedReward
            .Add([this](const std::string& unit, const Reward& r, const AdInfo& info) {
                Entry e = Make("Rewarded.ReceivedReward", unit);
                e.reward = r;
                e.info = info;
                entries.push_back(e);
            })
            .AddTo(subs);
        Info(sdk.OnRewardedClicked, "Rewarded.Clicked");
        Info(sdk.OnRewardedRevenuePaid, "Rewarded.RevenuePaid");
        Info(sdk.OnAppOpenLoaded, "AppOpen.Loaded");
        Error(sdk.OnAppOpenLoadFailed, "AppOpen.LoadFailed");
        Info(sdk.OnAppOpenHidden, "AppOpen.Hidden");
        DisplayFailed(sdk.OnAppOpenDisplayFailed, "AppOpen.DisplayFailed");
        Info(sdk.OnAppOpenClicked, "AppOpen.Clicked");
        Info(sdk.OnAppOpenRevenuePaid, "AppOpen.RevenuePaid");
    }

    // The order is the order of arrival, since handlers append as they run. Comparing the whole
    // list therefore also catches extra and missing callbacks.
    Names NamesOf() const {
        Names out;
        for (auto& e : entries)
            out.push_back(e.name);
        return out;
    }
    int CountOf(std::string_view name) const {
        int n = 0;
        for (auto& e : entries)
            n += e.name == name ? 1 : 0;
        return n;
    }
    // Returns the first match, or null if there is none. The pointer goes into the entries vector,
    // so a later callback or Clear() can leave it dangling.
    const Entry* Find(std::string_view name) const {
        for (auto& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }
    // Forgets the past entries but keeps the subscriptions, so one Recorder serves several rounds
    // of a test.
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    // Reads the frame counter at the moment of the call, so it has to run inside the handler.
    // Called at subscription time it would stamp the wrong frame.
    static Entry Make(std::string name, const std::string& unit) {
        Entry e;
        e.frame = Time::FrameCount();
        e.name = std::move(name);
        e.unit = unit;
        return e;
    }
    void Info(AdsSdk::InfoEvent& ev, std::string name) {
        // The name is captured by value because the parameter is gone by the time the event fires.
        ev.Add([this, name](const std::string& unit, const AdInfo& info) {
              Entry e = Make(name, unit);
              e.info = info;
              entries.push_back(e);
          }).AddTo(subs);
    }
    void Error(AdsSdk::ErrorEvent& ev, std::string name) {
        ev.Add([this, name](const std::string& unit, const ErrorInfo& error) {
              Entry e = Make(name, unit);
              e.error = error;
              entries.push_back(e);
          }).AddTo(subs);
    }
    void DisplayFailed(AdsSdk::DisplayFailedEvent& ev, std::string name) {
        ev.Add([this, name](const std::string& unit, const ErrorInfo& error, const AdInfo& info) {
              Entry e = Make(name, unit);
              e.error = error;
              e.info = info;
              entries.push_back(e);
          }).AddTo(subs);
    }
};

// An overlay driven by the test: it answers when told to.
class ScriptedOverlay : public AdOverlay {
public:
    std::vector<AdPresentation> presented;
    // One element per poll, so the size counts the polls and the front tells when polling began.
    std::vector<int64_t> pollFrames;
    // Counts the times the ad was taken down from outside, as opposed to ending with an answer.
    int dismissed = 0;
    // A single-use answer: the next Poll() hands it out and clears it. While it is empty, Poll()
    // reports that the ad is still up.
    std::optional<AdOverlayResult> answer;
    bool throwOnPoll = false;

    void Present(const AdPresentation& ad) override { presented.push_back(ad); }
    std::optional<AdOverlayResult> Poll() override {
        // Recorded before the throw below, so a poll that fails is counted too.
        pollFrames.push_back(Time::FrameCount());
        if (throwOnPoll) throw InvalidOperationError("overlay broke");
        // Copied out and then cleared, so that an answer given for one show cannot also end the
        // next one.
        auto a = answer;
        answer.reset();
        return a;
    }
    void Dismiss() override { ++dismissed; }
};

// Banners and MRecs have no separate load call here: creating one starts its load. This lets a
// test treat the five formats alike.
void Load(AdsSdk& sdk, AdFormat format, const std::string& unit) {
    switch (format) {
    case AdFormat::Banner:
        sdk.CreateBanner(unit, BannerPosition::BottomCenter);
        return;
    case AdFormat::MRec:
        sdk.CreateMRec(unit, 0, 0);
        return;
    case AdFormat::Interstitial:
        sdk.LoadInterstitial(unit);
        return;
    case AdFormat::Rewarded:
        sdk.LoadRewardedAd(unit);
        return;
    case AdFormat::AppOpen:
        sdk.LoadAppOpenAd(unit);
        return;
    }
}

// For the three full-screen formats. Whatever is neither interstitial nor rewarded is asked about
// as an app open ad, so a banner or MRec must not be passed in.
bool IsReady(AdsSdk& sdk, AdFormat format, const std::string& unit) {
    if (format == AdFormat::Interstitial) return sdk.IsInterstitialReady(unit);
    if (format == AdFormat::Rewarded) return sdk.IsRewardedAdReady(unit);
    return sdk.IsAppOpenAdReady(unit);
}

// Shows a full-screen ad. A banner or MRec matches none of the branches, and the call then does
// nothing.
void Show(AdsSdk& sdk, AdFormat format, const std::string& unit, const std::string& placement = "test") {
    if (format == AdFormat::Interstitial) sdk.ShowInterstitial(unit, placement);
    if (format == AdFormat::Rewarded) sdk.ShowRewardedAd(unit, placement);
    if (format == AdFormat::AppOpen) sdk.ShowAppOpenAd(unit, placement);
}

// Builds the name under which Recorder files an event, for example "Rewarded.Hidden" from
// AdFormat::Rewarded and "Hidden".
std::string Name(AdFormat format, const char* what) {
    return std::string(ToString(format)) + "." + what;
}

// GoogleTest builds a new fixture object for each test, so scripted outcomes, loaded ads and
// recorded entries do not carry over from one test to the next.
class FakeAdsSdkTest : public testing_support::EngineFixture {
protected:
    FakeAdsSdk sdk;
    // Must stay declared after sdk: members are built in declaration order, and this one
    // subscribes to sdk while it is being built.
    Recorder rec{sdk};

    // Brings the service to the initialised state. A failed ASSERT leaves just this helper, not
    // the calling test, which then goes on with a service that is not ready.
    void Init() {
        sdk.Initialize();
        ASSERT_TRUE(App().RunUntil([&] { return sdk.IsInitialized(); }, 10));
        // Drops the SdkInitialized entry, so that the lists a test compares start with its own
        // callbacks.
        rec.Clear();
    }
    // Takes whatever load outcome is queued for the format, so a queued failure would make the
    // wait fail. The Loaded entry stays in rec, which is why callers clear it before the show they
    // examine.
    void LoadReady(AdFormat format, const std::string& unit) {
        Load(sdk, format, unit);
        ASSERT_TRUE(App().RunUntil([&] { return IsReady(sdk, format, unit); }, 10));
    }
    // Steps until the show on screen has sent its last callback.
    void Settle() {
        // Waits for both conditions: the ad is off the screen and no callback is queued. That way
        // a callback sent after the ad closed, such as a reward following Hidden, is in the
        // entries too.
        ASSERT_TRUE(App().RunUntil([&] { return !sdk.IsShowing() && sdk.PendingCallbackCount() == 0; }, 200));
    }
};

// ---- loads ----

TEST_F(FakeAdsSdkTest, QueuedInterstitialFailuresArriveOneByOneOnLaterFramesUntilTheSuccess) {
    engine::CompositeDisposable subs;
    Init();
    for (int i = 0; i < 4; ++i)
        sdk.QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Fail(-1009));
    sdk.QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Success());
    // The caller reloads on each failure, as the ad controller does.
    sdk.OnInterstitialLoadFailed
        .Add([&](const std::string& unit, const ErrorInfo&) { sdk.LoadInterstitial(unit); })
        .AddTo(subs);

    sdk.LoadInterstitial("inter");
    EXPECT_TRUE(rec.entries.empty()) << "nothing arrives inside the call";
    EXPECT_FALSE(sdk.IsInterstitialReady("inter"));
    Step(30);

    ASSERT_EQ(rec.NamesOf(),
              (Names{"Interstitial.LoadFailed", "Interstitial.LoadFailed", "Interstitial.LoadFailed",
                     "Interstitial.LoadFailed", "Interstitial.Loaded"}));
    const auto loads = sdk.Calls().Of("LoadInterstitial");
    ASSERT_EQ(loads.size(), 5u);
    // Each failure triggers exactly one reload, so load i is answered by entry i. Entry 0 answers
    // the test's own call, and its handler makes load 1 in that same frame. The strict comparison
    // proves that a reload from inside a handler is not answered in the frame that asked for it.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(rec.entries[i].frame, loads[i].frame);
        EXPECT_EQ(rec.entries[i].unit, "inter");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rec.entries[i].error.code, -1009);
        EXPECT_FALSE(rec.entries[i].error.message.empty());
    }
    EXPECT_EQ(rec.entries[4].info.adUnitId, "inter");
    EXPECT_EQ(rec.entries[4].info.adFormat, "Interstitial");
    EXPECT_EQ(rec.entries[4].info.networkName, FakeAdsSdk::kNetworkName);
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
    // Each real load takes one outcome off the queue, so five loads use up the five that were
    // queued.
    EXPECT_EQ(sdk.QueuedLoadOutcomeCount(AdFormat::Interstitial), 0);
}

TEST_F(FakeAdsSdkTest, ScriptedFailureCodesReachEveryFormatUnchangedAndTheNextLoadSucceeds) {
    Init();
    const AdFormat formats[] = {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded,
                                AdFormat::AppOpen};
    // The four fatal codes and a non-fatal one: the service passes every code on alike.
    const int32_t codes[] = {-1000, -1001, -1009, -5602, 204};
    for (AdFormat format : formats) {
        for (int32_t code : codes) {
            SCOPED_TRACE(std::string(ToString(format)) + " " + std::to_string(code));
            // A unit of its own for each pair, such as "Banner-1000". Creating a banner that
            // already exists just moves it, so a reused name would start no new load and leave the
            // failure in the queue.
            const std::string unit = std::string(ToString(format)) + std::to_string(code);
            rec.Clear();
            sdk.QueueLoadOutcome(format, LoadOutcome::Fail(code, "no luck"));
            Load(sdk, format, unit);
            Step(3);
            ASSERT_EQ(rec.NamesOf(), Names{Name(format, "LoadFailed")});
            EXPECT_EQ(rec.entries[0].error.code, code);
            EXPECT_EQ(rec.entries[0].error.message, "no luck");
            EXPECT_EQ(rec.entries[0].unit, unit);
        }
    }
    // Nothing queued: a load succeeds.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        rec.Clear();
        // The same unit name serves three formats, because the service keeps the units of each
        // format apart.
        Load(sdk, format, "again");
        Step(3);
        EXPECT_EQ(rec.NamesOf(), Names{Name(format, "Loaded")});
        EXPECT_TRUE(IsReady(sdk, format, "again"));
    }
}

TEST_F(FakeAdsSdkTest, LoadLatencyIsTheConfiguredFramesAndNeverLessThanOne) {
    // The smallest latency is one frame, since zero would mean an answer inside the call itself.
    EXPECT_THROW(sdk.SetLoadFrames(0), ArgumentOutOfRangeError);
    Init();
    for (int frames : {1, 4}) {
        SCOPED_TRACE(frames);
        sdk.SetLoadFrames(frames);
        // A new unit per round, because loading one that already holds an ad does not test the
        // latency of a real load.
        const std::string unit = "u" + std::to_string(frames);
        rec.Clear();
        sdk.LoadRewardedAd(unit);
        // No step lies between the load and this line, so this is the frame of the request.
        const int64_t asked = Time::FrameCount();
        // Stops one frame short of the answer. With 4 frames, three steps bring nothing and the
        // fourth delivers at asked + 4. With 1 frame this is Step(0), so the checks run right
        // after the call.
        Step(frames - 1);
        EXPECT_TRUE(rec.entries.empty());
        EXPECT_FALSE(sdk.IsRewardedAdReady(unit));
        Step(1);
        ASSERT_EQ(rec.NamesOf(), Names{"Rewarded.Loaded"});
        EXPECT_EQ(rec.entries[0].frame, asked + frames);
        EXPECT_TRUE(sdk.IsRewardedAdReady(unit));
    }
}

TEST_F(FakeAdsSdkTest, RepeatedLoadsAnswerOnceAndAReadyAdKeepsTheScriptForTheNextRealLoad) {
    Init();
    sdk.LoadInterstitial("inter");
    sdk.LoadInterstitial("inter"); // still on its way: ignored
    Step(3);
    // Two calls, one answer: the second neither starts another load nor raises a Loaded of its
    // own.
    EXPECT_EQ(rec.NamesOf(), Names{"Interstitial.Loaded"});

    rec.Clear();
    sdk.QueueLoadOutcome(AdFormat::Interstitial, LoadOutcome::Fail(-1001));
    sdk.LoadInterstitial("inter"); // already holds an ad
    Step(3);
    // A load for a unit that already has an ad reports Loaded again without touching the script.
    // The queued failure stays for a load that really has to fetch, hence the count of 1 below.
    EXPECT_EQ(rec.NamesOf(), Names{"Interstitial.Loaded"});
    EXPECT_EQ(sdk.QueuedLoadOutcomeCount(AdFormat::Interstitial), 1);
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
}

TEST_F(FakeAdsSdkTest, UnitsOfOneFormatAreIndependentAndTakeTheQueueInLoadOrder) {
    Init();
    // With one failure queued, the first load takes it and the second finds the queue empty and
    // succeeds. Swapping the two loads below would swap the results.
    sdk.QueueLoadOutcome(AdFormat::Rewarded, LoadOutcome::Fail(-1009));
    sdk.LoadRewardedAd("first");
    sdk.LoadRewardedAd("second");
    Step(3);
    ASSERT_EQ(rec.NamesOf(), (Names{"Rewarded.LoadFailed", "Rewarded.Loaded"}));
    EXPECT_EQ(rec.entries[0].unit, "first");
    EXPECT_EQ(rec.entries[1].unit, "second");
    EXPECT_FALSE(sdk.IsRewardedAdReady("first"));
    EXPECT_TRUE(sdk.IsRewardedAdReady("second"));
}

// Runs an action from its Update in one frame: a call made by game code mid-frame,
// before the service's turn in that frame.
class ActInUpdate : public Behaviour {
public:
    // The default matches no frame. Set the action before the frame comes round, since calling an
    // empty std::function throws.
    int64_t frame = -1;
    std::function<void()> action;

protected:
    void Update() override {
        if (Time::FrameCount() == frame) action();
    }
};

TEST_F(FakeAdsSdkTest, CallsMadeMidFrameAreAnsweredOnALaterFrame) {
    Init();
    LoadReady(AdFormat::Interstitial, "shown");
    rec.Clear();
    auto* actor = GameObject::Create("actor")->AddComponent<ActInUpdate>();
    // A frame still to come, so that the action runs inside an Update and not between two steps,
    // where the other tests make their calls.
    actor->frame = Time::FrameCount() + 2;
    actor->action = [&] {
        sdk.LoadRewardedAd("loaded");
        sdk.ShowInterstitial("shown", "p");
        sdk.CreateBanner("ban", BannerPosition::TopCenter);
    };
    Step(10);
    ASSERT_EQ(rec.NamesOf(),
              (Names{"Rewarded.Loaded", "Banner.Loaded", "Interstitial.RevenuePaid", "Interstitial.Hidden"}));
    for (auto& e : rec.entries)
        EXPECT_GT(e.frame, actor->frame) << e.name;
}

// ---- initialisation ----

TEST_F(FakeAdsSdkTest, InitialisationAnswersOnceAfterTheConfiguredDelay) {
    EXPECT_THROW(sdk.SetInitDelayFrames(0), ArgumentOutOfRangeError);
    sdk.SetInitDelayFrames(3);
    sdk.Initialize();
    const int64_t asked = Time::FrameCount();
    // The second call does not restart the delay either: the answer still comes at asked + 3,
    // counted from the first.
    sdk.Initialize(); // pending: ignored with a warning
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "[Ads] Initialize was called again"), 1);
    Step(2);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(rec.entries.empty());
    // One step would reach the answer. The others are there to catch a second one.
    Step(10);
    ASSERT_EQ(rec.NamesOf(), Names{"SdkInitialized"});
    EXPECT_TRUE(rec.entries[0].success);
    EXPECT_EQ(rec.entries[0].frame, asked + 3);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(FakeAdsSdkTest, LoadsAskedForBeforeInitialisationWaitForItInRequestOrder) {
    sdk.LoadRewardedAd("early-rewarded");
    // The warning depends on whether Initialize has been called, not on whether it has finished.
    // The interstitial load further down comes while initialisation is pending and leaves the
    // count at 1.
    EXPECT_EQ(log.Count(LogType::Warning), 1) << "a load before Initialize is a caller's slip worth seeing";
    sdk.SetInitDelayFrames(4);
    sdk.Initialize();
    sdk.LoadInterstitial("early-inter");
    Step(20);
    ASSERT_EQ(rec.NamesOf(), (Names{"SdkInitialized", "Rewarded.Loaded", "Interstitial.Loaded"}));
    // Held loads start once initialisation has answered, so their callbacks come on a later frame
    // than SdkInitialized and keep the order of the requests.
    EXPECT_GT(rec.entries[1].frame, rec.entries[0].frame);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(FakeAdsSdkTest, AFailedInitialisationIsReportedLoadsFailAndInitialiseMayBeRetried) {
    sdk.SetInitSucceeds(false);
    sdk.LoadInterstitial("held"); // waits, then fails with the initialisation
    rec.Clear();
    sdk.Initialize();
    Step(5);
    ASSERT_EQ(rec.NamesOf(), (Names{"SdkInitialized", "Interstitial.LoadFailed"}));
    EXPECT_FALSE(rec.entries[0].success);
    // The held load fails with the service's own code, although no load outcome was queued for it.
    EXPECT_EQ(rec.entries[1].error.code, FakeAdsSdk::kNotInitializedCode);
    EXPECT_FALSE(sdk.IsInitialized());

    sdk.SetInitSucceeds(true);
    rec.Clear();
    sdk.Initialize();
    Step(5);
    // The retry brings back no earlier load: the held one was already answered by its failure, so
    // SdkInitialized stands alone.
    ASSERT_EQ(rec.NamesOf(), Names{"SdkInitialized"});
    EXPECT_TRUE(rec.entries[0].success);
}

// ---- full-screen shows ----

TEST_F(FakeAdsSdkTest, ShowOfAnAdThatIsNotReadyDoesNothingAndRaisesNothing) {
    {
        // Has a Recorder of its own, because rec listens to the fixture's service and would miss
        // whatever this one raised.
        FakeAdsSdk fresh; // never initialised
        Recorder freshRec(fresh);
        fresh.ShowInterstitial("x", "p");
        fresh.ShowRewardedAd("x", "p");
        fresh.ShowAppOpenAd("x", "p");
        Step(5);
        EXPECT_TRUE(freshRec.entries.empty());
        EXPECT_EQ(fresh.PendingCallbackCount(), 0);
    }
    Init();
    struct Case {
        const char* name;
        std::function<void(const std::string& unit)> arrange;
    };
    const std::vector<Case> cases = {
        {"never loaded", [](const std::string&) {}},
        {"load still on its way",
         [&](const std::string& unit) {
             // Three frames keep the ad on its way while the test tries to show it. The latency
             // then goes back to 1 for the cases that follow.
             sdk.SetLoadFrames(3);
             sdk.LoadRewardedAd(unit);
             sdk.SetLoadFrames(1);
         }},
        {"load failed",
         [&](const std::string& unit) {
             sdk.QueueLoadOutcome(AdFormat::Rewarded, LoadOutcome::Fail(204));
             sdk.LoadRewardedAd(unit);
             // Lets the failure arrive here, before the loop clears the entries, so it is not
             // taken for a result of the show.
             Step(2);
         }},
        {"already shown",
         [&](const std::string& unit) {
             LoadReady(AdFormat::Rewarded, unit);
             sdk.ShowRewardedAd(unit, "first");
             Settle();
         }},
        {"loaded as another format",
         [&](const std::string& unit) { LoadReady(AdFormat::Interstitial, unit); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The index becomes part of the name, and the check on "unit1" after the loop relies on
        // it: that is the "load still on its way" case at index 1. Moving the cases around breaks
        // that check.
        const std::string unit = "unit" + std::to_string(i);
        cases[i].arrange(unit);
        rec.Clear();
        sdk.ShowRewardedAd(unit, "p");
        EXPECT_FALSE(sdk.IsShowing());
        Step(10);
        // An empty list passes as well, which is the result for the cases with no load under way.
        for (auto& e : rec.entries)
            EXPECT_EQ(e.name, "Rewarded.Loaded") << "only the load on its way may still arrive";
    }
    // The show did not use up the ad that was on its way.
    EXPECT_TRUE(sdk.IsRewardedAdReady("unit1"));
    // A show without a ready ad is ignored silently. That includes the calls made before any
    // Initialize, unlike a load made that early, which warns.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(FakeAdsSdkTest, EveryScriptedShowOutcomeArrivesInOrderOnLaterFramesAndEndsWithHiddenOrDisplayFailed) {
    Init();
    sdk.SetReward(Reward{"gems", 25});
    sdk.SetRevenue(0.05);
    struct Case {
        AdFormat format;
        ShowOutcome outcome;
        Names expected;
    };
    // Completed pays, then rewards, then hides. RewardAfterHidden swaps the last two, so a
    // listener cannot take Hidden as proof that no reward will follow. ClosedEarly brings neither
    // revenue nor reward. A format without a reward treats RewardAfterHidden just like Completed.
    const std::vector<Case> cases = {
        {AdFormat::Rewarded,
         ShowOutcome::Completed(),
         {"Rewarded.RevenuePaid", "Rewarded.ReceivedReward", "Rewarded.Hidden"}},
        {AdFormat::Rewarded,
         ShowOutcome::RewardAfterHidden(),
         {"Rewarded.RevenuePaid", "Rewarded.Hidden", "Rewarded.ReceivedReward"}},
        {AdFormat::Rewarded, ShowOutcome::ClosedEarly(), {"Rewarded.Hidden"}},
        {AdFormat::Rewarded, ShowOutcome::DisplayFailed(-5602, "gone"), {"Rewarded.DisplayFailed"}},
        {AdFormat::Interstitial,
         ShowOutcome::Completed(),
         {"Interstitial.RevenuePaid", "Interstitial.Hidden"}},
        {AdFormat::Interstitial,
         ShowOutcome::RewardAfterHidden(),
         {"Interstitial.RevenuePaid", "Interstitial.Hidden"}},
        {AdFormat::Interstitial, ShowOutcome::ClosedEarly(), {"Interstitial.Hidden"}},
        {AdFormat::Interstitial, ShowOutcome::DisplayFailed(-1009), {"Interstitial.DisplayFailed"}},
        {AdFormat::AppOpen, ShowOutcome::Completed(), {"AppOpen.RevenuePaid", "AppOpen.Hidden"}},
        {AdFormat::AppOpen, ShowOutcome::ClosedEarly(), {"AppOpen.Hidden"}},
        {AdFormat::AppOpen, ShowOutcome::DisplayFailed(7), {"AppOpen.DisplayFailed"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(i) + ": " + c.expected.back());
        const std::string unit = "unit" + std::to_string(i);
        sdk.SetShowOutcome(c.format, c.outcome);
        LoadReady(c.format, unit);
        rec.Clear();
        Show(sdk, c.format, unit, "stage_end");
        // Taken before any step, so this is the frame of the show. The loop below starts from it
        // and thereby requires the first callback to be later than the call.
        const int64_t shown = Time::FrameCount();
        EXPECT_TRUE(rec.entries.empty()) << "nothing arrives inside the call";
        EXPECT_FALSE(IsReady(sdk, c.format, unit)) << "a show uses the ad up";
        Settle();
        // A few frames more than needed, so that a stray callback after the end would show up in
        // the comparison.
        Step(5);

        ASSERT_EQ(rec.NamesOf(), c.expected);
        int64_t previous = shown;
        for (auto& e : rec.entries) {
            EXPECT_GT(e.frame, previous) << e.name << ": one callback a frame, after the show";
            previous = e.frame;
            EXPECT_EQ(e.unit, unit);
            EXPECT_EQ(e.info.placement, "stage_end");
        }
        // Exactly one ending per show: Hidden and DisplayFailed exclude each other, and neither
        // comes twice.
        EXPECT_EQ(rec.CountOf(Name(c.format, "Hidden")) + rec.CountOf(Name(c.format, "DisplayFailed")), 1);
        // Find returns null for an event the outcome does not raise, and its checks are skipped.
        // The name list above has already settled which events must be there.
        if (auto* paid = rec.Find(Name(c.format, "RevenuePaid"))) {
            EXPECT_DOUBLE_EQ(paid->info.revenue, 0.05);
        }
        if (auto* reward = rec.Find("Rewarded.ReceivedReward")) {
            EXPECT_EQ(reward->reward.amount, 25);
            EXPECT_EQ(reward->reward.label, "gems");
        }
        if (auto* failed = rec.Find(Name(c.format, "DisplayFailed"))) {
            EXPECT_EQ(failed->error.code, c.outcome.code);
            // A refused display is reported on the very next frame, without waiting for the
            // configured show time.
            EXPECT_EQ(failed->frame, shown + 1);
        }
    }
}

TEST_F(FakeAdsSdkTest, HeadlessShowClosesAfterTheConfiguredFrames) {
    EXPECT_THROW(sdk.SetShowFrames(0), ArgumentOutOfRangeError);
    Init();
    for (int frames : {1, 4, 30}) {
        SCOPED_TRACE(frames);
        sdk.SetShowFrames(frames);
        // The same unit works in each round because a show uses the ad up, so this is a real load
        // again.
        LoadReady(AdFormat::Interstitial, "inter");
        rec.Clear();
        sdk.ShowInterstitial("inter", "stage_end");
        const int64_t shown = Time::FrameCount();
        // With 4 frames, three steps leave the ad on screen. RevenuePaid then comes at shown + 4
        // and Hidden at shown + 5. With 1 frame nothing is stepped here, and the callbacks come at
        // shown + 1 and shown + 2.
        Step(frames - 1);
        EXPECT_TRUE(rec.entries.empty());
        EXPECT_TRUE(sdk.IsShowing());
        Settle();
        ASSERT_EQ(rec.NamesOf(), (Names{"Interstitial.RevenuePaid", "Interstitial.Hidden"}));
        EXPECT_EQ(rec.entries[0].frame, shown + frames);
        EXPECT_EQ(rec.entries[1].frame, shown + frames + 1);
    }
}

TEST_F(FakeAdsSdkTest, ASecondShowWhileAnAdIsOnScreenFailsToDisplayAndLeavesTheFirstAlone) {
    Init();
    // Long enough for the first ad to be still up when the second show is refused, so the refusal
    // is the first entry.
    sdk.SetShowFrames(5);
    LoadReady(AdFormat::Interstitial, "inter");
    LoadReady(AdFormat::Rewarded, "rew");
    rec.Clear();
    sdk.ShowInterstitial("inter", "a");
    sdk.ShowRewardedAd("rew", "b");
    Settle();
    ASSERT_EQ(rec.NamesOf(),
              (Names{"Rewarded.DisplayFailed", "Interstitial.RevenuePaid", "Interstitial.Hidden"}));
    EXPECT_EQ(rec.entries[0].error.code, FakeAdsSdk::kDisplayRefusedCode);
    // A refused show uses the ad up as well, so a caller has to load again before trying once
    // more.
    EXPECT_FALSE(sdk.IsRewardedAdReady("rew"));
}

TEST_F(FakeAdsSdkTest, AHandlerMayShowTheNextAdFromInsideHidden) {
    engine::CompositeDisposable subs;
    Init();
    LoadReady(AdFormat::Interstitial, "one");
    LoadReady(AdFormat::Interstitial, "two");
    rec.Clear();
    sdk.OnInterstitialHidden
        .Add([&](const std::string& unit, const AdInfo&) {
            // Works because the first ad no longer counts as on screen when its Hidden is raised.
            // Otherwise this show would be refused and end in DisplayFailed. The condition keeps
            // the second ad's own Hidden from starting another show.
            if (unit == "one") sdk.ShowInterstitial("two", "chained");
        })
        .AddTo(subs);
    sdk.ShowInterstitial("one", "first");
    Step(10);
    EXPECT_EQ(rec.NamesOf(), (Names{"Interstitial.RevenuePaid", "Interstitial.Hidden",
                                    "Interstitial.RevenuePaid", "Interstitial.Hidden"}));
    EXPECT_EQ(rec.entries[3].info.placement, "chained");
}

// ---- overlays ----

TEST_F(FakeAdsSdkTest, TheOverlayPresentsTheAdAndItsAnswerDecidesTheCallbacks) {
    ScriptedOverlay overlay;
    Init();
    sdk.SetOverlay(&overlay);
    sdk.SetReward(Reward{"coins", 40});
    struct Case {
        AdOverlayResult answer;
        Names expected;
    };
    // The answer picks the outcome: Closed gives Hidden alone, while Paid also gives the revenue
    // and the reward, in the order of a completed show.
    const std::vector<Case> cases = {
        {AdOverlayResult::Closed, {"Rewarded.Hidden"}},
        {AdOverlayResult::Paid, {"Rewarded.RevenuePaid", "Rewarded.ReceivedReward", "Rewarded.Hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        LoadReady(AdFormat::Rewarded, "rew");
        rec.Clear();
        overlay.pollFrames.clear();
        // The list of presented ads grows over both rounds, so the check compares with its earlier
        // size. The poll list is cleared instead, and its counts of 8 and 9 start afresh each
        // round.
        const std::size_t before = overlay.presented.size();
        sdk.ShowRewardedAd("rew", "shop");
        const int64_t shown = Time::FrameCount();
        // No step since the show: Present is called inside ShowRewardedAd, while polling starts on
        // the next frame.
        ASSERT_EQ(overlay.presented.size(), before + 1);
        const AdPresentation& ad = overlay.presented.back();
        EXPECT_EQ(ad.format, AdFormat::Rewarded);
        EXPECT_EQ(ad.adUnitId, "rew");
        EXPECT_EQ(ad.placement, "shop");
        ASSERT_TRUE(ad.reward.has_value());
        EXPECT_EQ(ad.reward->amount, 40);

        Step(8); // the viewer takes their time: the service waits
        EXPECT_TRUE(rec.entries.empty());
        EXPECT_TRUE(sdk.IsShowing());
        // One poll per frame, the first at shown + 1, so eight steps give eight polls. The ninth,
        // further down, collects the answer and is the last.
        ASSERT_EQ(overlay.pollFrames.size(), 8u);
        EXPECT_EQ(overlay.pollFrames.front(), shown + 1);

        overlay.answer = c.answer;
        Settle();
        EXPECT_EQ(rec.NamesOf(), c.expected);
        EXPECT_EQ(overlay.pollFrames.size(), 9u) << "no polls after the answer";
    }
    // An ad that ended with an answer is not dismissed as well. Dismiss is for an ad taken down
    // while still up.
    EXPECT_EQ(overlay.dismissed, 0);
}

TEST_F(FakeAdsSdkTest, ABrokenOverlayIsLoggedAndTheShowStillEndsWithHidden) {
    ScriptedOverlay overlay;
    overlay.throwOnPoll = true;
    Init();
    sdk.SetOverlay(&overlay);
    LoadReady(AdFormat::Interstitial, "inter");
    rec.Clear();
    sdk.ShowInterstitial("inter", "p");
    Settle();
    // An overlay that throws counts as closed without payment: the listener gets its Hidden, but
    // no revenue is reported.
    EXPECT_EQ(rec.NamesOf(), Names{"Interstitial.Hidden"});
    EXPECT_TRUE(log.Contains("overlay broke"));
}

TEST_F(FakeAdsSdkTest, ChangingTheOverlayMovesTheAdOnScreen) {
    ScriptedOverlay first, second;
    Init();
    sdk.SetOverlay(&first);
    LoadReady(AdFormat::Interstitial, "inter");
    rec.Clear();
    sdk.ShowInterstitial("inter", "p");
    // Two frames, hence two polls of the first overlay. The check on its poll count below shows
    // that it is not asked again after the change.
    Step(2);
    sdk.SetOverlay(&second);
    // The change dismisses the ad on the old overlay and presents the same ad on the new one,
    // inside the call. The show itself goes on and ends with the new overlay's answer.
    EXPECT_EQ(first.dismissed, 1);
    ASSERT_EQ(second.presented.size(), 1u);
    EXPECT_EQ(second.presented[0].adUnitId, "inter");
    second.answer = AdOverlayResult::Paid;
    Settle();
    EXPECT_EQ(rec.NamesOf(), (Names{"Interstitial.RevenuePaid", "Interstitial.Hidden"}));
    EXPECT_EQ(first.pollFrames.size(), 2u);

    // Back to the built-in headless overlay, mid-show.
    sdk.SetOverlay(&first);
    LoadReady(AdFormat::Interstitial, "inter");
    rec.Clear();
    sdk.ShowInterstitial("inter", "p");
    // A null overlay selects the built-in headless one, which takes over the running show and
    // completes it with a payment, without a scripted answer.
    sdk.SetOverlay(nullptr);
    Settle();
    EXPECT_EQ(rec.NamesOf(), (Names{"Interstitial.RevenuePaid", "Interstitial.Hidden"}));
    EXPECT_EQ(first.dismissed, 2);
}

TEST_F(FakeAdsSdkTest, DestroyingTheServiceTakesItsAdOffTheOverlayAndDropsWhatWasPending) {
    ScriptedOverlay overlay;
    // Created apart from the fixture's sdk, so that the test can choose the moment it is
    // destroyed.
    auto owned = std::make_unique<FakeAdsSdk>();
    auto ownedRec = std::make_unique<Recorder>(*owned);
    owned->SetOverlay(&overlay);
    owned->Initialize();
    Step(2);
    owned->LoadInterstitial("inter");
    Step(2);
    owned->ShowInterstitial("inter", "p");
    // Still pending at the reset below, together with the running show, so both kinds of
    // unfinished work are covered.
    owned->LoadInterstitial("next");
    owned.reset();
    EXPECT_EQ(overlay.dismissed, 1);
    // Counted after the destruction, so the final check is about the frames that follow it.
    const std::size_t seen = ownedRec->entries.size();
    Step(5);
    EXPECT_EQ(ownedRec->entries.size(), seen);
}

TEST(HeadlessAdOverlayTest, AnswersOnItsNthPollAndRefusesASecondAd) {
    EXPECT_THROW(HeadlessAdOverlay(0), ArgumentOutOfRangeError);
    HeadlessAdOverlay overlay(3, AdOverlayResult::Closed);
    // A poll with nothing presented does not count towards the three: after Present below, two
    // more come back empty and the third answers.
    EXPECT_FALSE(overlay.Poll().has_value()) << "nothing presented";
    overlay.Present(AdPresentation{AdFormat::Interstitial, "u", "p", "n", std::nullopt});
    EXPECT_TRUE(overlay.IsPresenting());
    EXPECT_EQ(overlay.Presented().adUnitId, "u");
    // The refusal leaves the first ad in place. Its polls go on counting, and the rejected ad is
    // missing from PresentCount at the end.
    EXPECT_THROW(overlay.Present(AdPresentation{}), InvalidOperationError);
    EXPECT_FALSE(overlay.Poll().has_value());
    EXPECT_FALSE(overlay.Poll().has_value());
    EXPECT_EQ(overlay.Poll(), AdOverlayResult::Closed);
    // The answer also ends the presentation, which frees the overlay for the next Present.
    EXPECT_FALSE(overlay.IsPresenting());
    EXPECT_THROW(overlay.Presented(), InvalidOperationError);

    overlay.Present(AdPresentation{});
    overlay.Dismiss();
    // Dismiss drops the ad without an answer, so later polls find nothing.
    EXPECT_FALSE(overlay.Poll().has_value());
    EXPECT_EQ(overlay.PresentCount(), 2);
}

// ---- banner and MRec ----

TEST_F(FakeAdsSdkTest, ABannerOrMRecLoadsWhenCreatedAndPaysOneImpressionOnceShownAndLoaded) {
    Init();
    for (AdFormat format : {AdFormat::Banner, AdFormat::MRec}) {
        SCOPED_TRACE(std::string(ToString(format)));
        const bool banner = format == AdFormat::Banner;
        // Picks the call by format, so that one test body covers both banners and MRecs.
        auto show = [&](const std::string& u) { banner ? sdk.ShowBanner(u) : sdk.ShowMRec(u); };
        auto hide = [&](const std::string& u) { banner ? sdk.HideBanner(u) : sdk.HideMRec(u); };
        auto visible = [&](const std::string& u) {
            return banner ? sdk.IsBannerVisible(u) : sdk.IsMRecVisible(u);
        };

        // Shown after it loaded.
        rec.Clear();
        Load(sdk, format, "late");
        banner ? sdk.SetBannerPlacement("late", "home") : sdk.SetMRecPlacement("late", "home");
        Step(2);
        EXPECT_EQ(rec.NamesOf(), Names{Name(format, "Loaded")});
        show("late");
        EXPECT_TRUE(visible("late"));
        const int64_t shown = Time::FrameCount();
        Step(2);
        ASSERT_EQ(rec.NamesOf(), (Names{Name(format, "Loaded"), Name(format, "RevenuePaid")}));
        // The unit is already loaded, so the impression follows one frame after the show.
        EXPECT_EQ(rec.entries[1].frame, shown + 1);
        EXPECT_EQ(rec.entries[1].info.placement, "home");
        hide("late");
        EXPECT_FALSE(visible("late"));
        show("late");
        Step(3);
        // Hiding and showing again pays nothing more, since the load's one impression has been
        // used.
        EXPECT_EQ(rec.CountOf(Name(format, "RevenuePaid")), 1) << "one impression per load";

        // Shown before it loaded: the impression follows the load.
        rec.Clear();
        Load(sdk, format, "early");
        show("early");
        Step(3);
        EXPECT_EQ(rec.NamesOf(), (Names{Name(format, "Loaded"), Name(format, "RevenuePaid")}));
        // Showing a unit that is still loading is remembered: the impression waits for the load
        // and comes on a later frame. It causes no warning either, as the count at the end shows.
        EXPECT_GT(rec.entries[1].frame, rec.entries[0].frame);
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(FakeAdsSdkTest, ShowingOrCreatingABannerTwiceIsLoggedNotFatal) {
    Init();
    sdk.ShowBanner("missing");
    sdk.HideMRec("missing");
    // One warning for each unknown unit. The second create of "b" adds the third.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    sdk.CreateBanner("b", BannerPosition::TopLeft);
    sdk.CreateBanner("b", BannerPosition::BottomRight);
    Step(3);
    EXPECT_EQ(rec.NamesOf(), Names{"Banner.Loaded"}) << "the second create only moves it";
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    // The right edge gives 1080 - 960 = 120, where TopLeft would give 0, so the second create did
    // move the banner.
    EXPECT_FLOAT_EQ(sdk.GetBannerLayout("b")->x, 120.0f);
}

TEST_F(FakeAdsSdkTest, BannerLayoutFollowsItsPositionOnTheScreen) {
    Init();
    EXPECT_FALSE(sdk.GetBannerLayout("none").has_value());
    struct Case {
        BannerPosition position;
        float x, y;
    };
    // 1080 x 1920: a 960 x 150 banner.
    const Case cases[] = {
        {BannerPosition::TopLeft, 0, 1770},    {BannerPosition::TopCenter, 60, 1770},
        {BannerPosition::TopRight, 120, 1770}, {BannerPosition::Centered, 60, 885},
        {BannerPosition::CenterLeft, 0, 885},  {BannerPosition::CenterRight, 120, 885},
        {BannerPosition::BottomLeft, 0, 0},    {BannerPosition::BottomCenter, 60, 0},
        {BannerPosition::BottomRight, 120, 0},
    };
    for (const Case& c : cases) {
        // Named after the enum's numeric value. The check on "b2" after the resize depends on
        // value 2 being TopRight.
        const std::string unit = "b" + std::to_string(static_cast<int>(c.position));
        SCOPED_TRACE(unit);
        sdk.CreateBanner(unit, c.position);
        auto r = sdk.GetBannerLayout(unit);
        ASSERT_TRUE(r.has_value());
        EXPECT_FLOAT_EQ(r->x, c.x);
        EXPECT_FLOAT_EQ(r->y, c.y);
        EXPECT_FLOAT_EQ(r->width, 960);
        EXPECT_FLOAT_EQ(r->height, 150);
    }
    // Banners that already exist follow the new size. At 720 wide the scale is 2/3, so the banner
    // is 640 x 100, its right-aligned x is 720 - 640 = 80 and its top y is 1280 - 100 = 1180.
    sdk.SetScreenSize(720, 1280);
    auto r = sdk.GetBannerLayout("b2");
    ASSERT_TRUE(r.has_value());
    EXPECT_FLOAT_EQ(r->x, 80);
    EXPECT_FLOAT_EQ(r->y, 1180);
    EXPECT_FLOAT_EQ(r->width, 640);
}

TEST_F(FakeAdsSdkTest, ClicksReachOnlyAdsOnScreen) {
    Init();
    // Keeps the rewarded ad on screen until the clicks below have been tried.
    sdk.SetShowFrames(5);
    sdk.CreateBanner("ban", BannerPosition::BottomCenter);
    Step(2);
    EXPECT_FALSE(sdk.Click(AdFormat::Banner, "ban")) << "loaded but hidden";
    sdk.ShowBanner("ban");
    EXPECT_TRUE(sdk.Click(AdFormat::Banner, "ban"));
    // The unit is on screen, but as a banner. Format and unit must both match.
    EXPECT_FALSE(sdk.Click(AdFormat::MRec, "ban"));

    LoadReady(AdFormat::Rewarded, "rew");
    EXPECT_FALSE(sdk.Click(AdFormat::Rewarded, "rew")) << "ready is not on screen";
    sdk.ShowRewardedAd("rew", "shop");
    EXPECT_TRUE(sdk.Click(AdFormat::Rewarded, "rew"));
    EXPECT_FALSE(sdk.Click(AdFormat::Interstitial, "rew"));
    Settle();
    EXPECT_FALSE(sdk.Click(AdFormat::Rewarded, "rew"));

    // Looked up after the last step, since a further callback could move the entries and leave
    // these pointers dangling.
    const auto* banner = rec.Find("Banner.Clicked");
    const auto* rewarded = rec.Find("Rewarded.Clicked");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(rewarded->info.placement, "shop");
    // Several clicks were tried on each ad, but just the accepted one raises an event.
    EXPECT_EQ(rec.CountOf("Rewarded.Clicked"), 1);
    EXPECT_EQ(rec.CountOf("Banner.Clicked"), 1);
}

// ---- the service itself ----

TEST_F(FakeAdsSdkTest, EveryCallIsRecordedWithItsArgumentsAndFrame) {
    sdk.SetVerboseLogging(false);
    sdk.SetSdkKey("key-123");
    sdk.SetUserId("user-9");
    sdk.Initialize();
    Step(3);
    sdk.CreateBanner("ban", BannerPosition::BottomCenter);
    sdk.CreateMRec("mrec", 10, 20.5f);
    // None of these ads is ready, so the calls show nothing, yet the log still records them. It
    // covers requests, not results.
    sdk.ShowInterstitial("int", "stage");
    sdk.ShowRewardedAd("rew", "shop", "extra");
    (void)sdk.IsRewardedAdReady("rew");
    sdk.ShowMediationDebugger();

    Names texts;
    for (const auto& c : sdk.Calls().Entries())
        texts.push_back(c.ToString());
    // Arguments appear in a fixed text form: an enum as its number, a missing optional argument as
    // "-", and the SDK key masked. The accessor below still returns the key in full.
    EXPECT_EQ(texts, (Names{"SetVerboseLogging(false)", "SetSdkKey(<hidden>)", "SetUserId(user-9)",
                            "Initialize()", "CreateBanner(ban, 7)", "CreateMRec(mrec, 10, 20.5)",
                            "ShowInterstitial(int, stage, -)", "ShowRewardedAd(rew, shop, extra)",
                            "IsRewardedAdReady(rew)", "ShowMediationDebugger()"}));
    // The first call was made before any step, so its frame is 0.
    EXPECT_EQ(sdk.Calls().Entries().front().frame, 0);
    EXPECT_EQ(sdk.Calls().Entries().back().frame, Time::FrameCount());
    EXPECT_EQ(sdk.SdkKey(), "key-123");
    EXPECT_EQ(sdk.UserId(), "user-9");
    EXPECT_TRUE(log.Contains("Mediation debugger"));
}

TEST_F(FakeAdsSdkTest, VerboseLoggingLogsCallsAndCallbacks) {
    sdk.Initialize();
    Step(3);
    // The logging switch is off until it is set, so this load is looked for before the call that
    // turns it on.
    EXPECT_FALSE(log.Contains("[Ads] LoadInterstitial"));
    sdk.SetVerboseLogging(true);
    sdk.LoadInterstitial("inter");
    Step(3);
    EXPECT_TRUE(log.Contains("[Ads] LoadInterstitial(inter)"));
    EXPECT_TRUE(log.Contains("[Ads] -> Interstitial Loaded (inter)"));
    // The key is the app's credential at the service: its call is logged, the key never.
    sdk.SetSdkKey("key-123");
    EXPECT_TRUE(log.Contains("[Ads] SetSdkKey(<hidden>)"));
    EXPECT_FALSE(log.Contains("key-123"));
    EXPECT_EQ(sdk.SdkKey(), "key-123");
}

TEST(AdsCallLogTest, KeepsTheNewestEntriesWithinItsCapacity) {
    EXPECT_THROW(AdsCallLog(0), ArgumentOutOfRangeError);
    AdsCallLog calls(3);
    // Records 0 to 4, with Even for 0, 2 and 4 and Odd for 1 and 3. A capacity of 3 keeps 2, 3 and
    // 4 and drops two, which leaves two Even entries and one Odd.
    for (int i = 0; i < 5; ++i)
        calls.Record(i % 2 == 0 ? "Even" : "Odd", {std::to_string(i)});
    ASSERT_EQ(calls.Entries().size(), 3u);
    EXPECT_EQ(calls.Entries().front().args, std::vector<std::string>{"2"});
    EXPECT_EQ(calls.Dropped(), 2);
    EXPECT_EQ(calls.Count("Even"), 2);
    EXPECT_EQ(calls.Of("Odd").size(), 1u);
    calls.Clear();
    EXPECT_TRUE(calls.Entries().empty());
    // Clear resets the count of dropped entries along with the list.
    EXPECT_EQ(calls.Dropped(), 0);
}

TEST_F(FakeAdsSdkTest, AThrowingHandlerIsLoggedAndTheRestOfTheShowStillArrives) {
    engine::CompositeDisposable subs;
    Init();
    sdk.OnRewardedRevenuePaid
        .Add([](const std::string&, const AdInfo&) { throw InvalidOperationError("boom"); })
        .AddTo(subs);
    LoadReady(AdFormat::Rewarded, "rew");
    rec.Clear();
    sdk.ShowRewardedAd("rew", "p");
    Settle();
    // The exception stops neither the recorder from seeing RevenuePaid nor the two callbacks after
    // it. Without that, one faulty listener could cost the player the reward.
    EXPECT_EQ(rec.NamesOf(), (Names{"Rewarded.RevenuePaid", "Rewarded.ReceivedReward", "Rewarded.Hidden"}));
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(FakeAdsSdkTest, AHandlerMayDestroyTheServiceMidShow) {
    // Declared before the service, so this object outlives it, and the handler's subscription is
    // still held when its event has already been destroyed.
    engine::CompositeDisposable subs;
    auto owned = std::make_unique<FakeAdsSdk>();
    Recorder ownedRec(*owned);
    owned->Initialize();
    Step(2);
    owned->LoadRewardedAd("rew");
    Step(2);
    // Destroys the service while it is raising this very event, so after a handler returns the
    // service must not touch its own members without checking that it still exists.
    owned->OnRewardedRevenuePaid.Add([&](const std::string&, const AdInfo&) { owned.reset(); }).AddTo(subs);
    owned->ShowRewardedAd("rew", "p");
    Step(10);
    EXPECT_EQ(owned, nullptr);
    // The reward and Hidden would have come on later frames, so a last entry of RevenuePaid shows
    // that nothing was delivered for the destroyed service.
    EXPECT_EQ(ownedRec.NamesOf().back(), "Rewarded.RevenuePaid") << "nothing after the service died";
}

TEST_F(FakeAdsSdkTest, ScriptingRejectsWhatTheServiceCannotDo) {
    // Banners and MRecs are not full-screen shows. They have no show outcome to script, and the
    // two event lookups at the end reject them for the same reason.
    EXPECT_THROW(sdk.SetShowOutcome(AdFormat::Banner, ShowOutcome::Completed()), ArgumentError);
    EXPECT_THROW(sdk.SetShowOutcome(AdFormat::MRec, ShowOutcome::ClosedEarly()), ArgumentError);
    // NaN fails every ordered comparison, so a check written as "less than zero" alone would let
    // it through.
    EXPECT_THROW(sdk.SetRevenue(std::nan("")), ArgumentOutOfRangeError);
    EXPECT_THROW(sdk.SetScreenSize(0, 1920), ArgumentOutOfRangeError);
    EXPECT_THROW(sdk.HiddenEventOf(AdFormat::Banner), ArgumentError);
    EXPECT_THROW(sdk.DisplayFailedEventOf(AdFormat::MRec), ArgumentError);
}

TEST_F(FakeAdsSdkTest, CallsFromAnotherThreadAreRefused) {
    bool refused = false;
    std::thread other([&] {
        // The exception has to be caught on this thread, because one that leaves a std::thread
        // function ends the process.
        try {
            sdk.LoadInterstitial("inter");
        } catch (const InvalidOperationError&) {
            refused = true;
        }
    });
    other.join();
    // Reading the plain bool is in order here because join() has already synchronised with the
    // other thread.
    EXPECT_TRUE(refused);
    // The call is refused before it is recorded, so the log holds no trace of it.
    EXPECT_EQ(sdk.Calls().Count("LoadInterstitial"), 0);
}

TEST_F(FakeAdsSdkTest, TheServiceOutlivesItsEngineAndServesTheNextOne) {
    sdk.Initialize();
    Step(2);
    sdk.LoadInterstitial("inter"); // pending when the engine goes
    Shutdown();
    EXPECT_THROW(sdk.LoadRewardedAd("rew"), InvalidOperationError) << "no engine to deliver on";

    HeadlessApp next;
    rec.Clear();
    // Works without another Initialize: the service stays initialised when its engine goes.
    sdk.LoadRewardedAd("rew");
    // If the service still counted the old request as pending, it would ignore this call as a
    // repeat, and Loaded would never arrive.
    sdk.LoadInterstitial("inter"); // no longer counted as on its way
    next.Step(3);
    EXPECT_EQ(rec.NamesOf(), (Names{"Rewarded.Loaded", "Interstitial.Loaded"}))
        << "the old engine's callback died with it";
}

// Counts the process's open sockets and files.
struct OpenHandles {
    int sockets = 0;
    int files = 0;
    static OpenHandles Now() {
        OpenHandles h;
        // Linux lists a process's open descriptors here as symbolic links. Reading the directory
        // opens a descriptor of its own, which counts as a file in each snapshot and so cancels
        // out in the comparison.
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            // The error_code overload does not throw if a descriptor has gone by the time it is
            // read. The target is then empty and counts as neither socket nor file.
            const auto target = std::filesystem::read_symlink(fd.path(), ec).string();
            // The link of a socket reads "socket:[number]" and that of a file is an absolute path.
            // Pipes and other anonymous descriptors match neither test and are left out.
            if (target.rfind("socket:", 0) == 0) ++h.sockets;
            if (!target.empty() && target[0] == '/') ++h.files;
        }
        return h;
    }
};

TEST_F(FakeAdsSdkTest, AWholeAdSessionOpensNoSocketAndNoFile) {
    // Taken with the fixture's engine already running, so its own handles are in this snapshot and
    // in the later ones.
    const OpenHandles before = OpenHandles::Now();
    sdk.SetSdkKey("key");
    Init();
    sdk.CreateBanner("ban", BannerPosition::BottomCenter);
    sdk.ShowBanner("ban");
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        LoadReady(format, "unit");
        Show(sdk, format, "unit");
        // Taken right after the show call, while the ad is still up, so a handle held just for the
        // length of a show would be noticed.
        const OpenHandles during = OpenHandles::Now();
        EXPECT_EQ(during.sockets, before.sockets);
        EXPECT_EQ(during.files, before.files);
        Settle();
    }
    sdk.ShowMediationDebugger();
    const OpenHandles after = OpenHandles::Now();
    EXPECT_EQ(after.sockets, before.sockets);
    EXPECT_EQ(after.files, before.files);
}

} // namespace
