/*
 * Drives a placeholder ad overlay through a fake ads SDK: an ad is loaded and shown, frames are
 * stepped and taps injected, and the outcome is read from the draw commands of the last frame and
 * from a log of SDK callbacks. The first fixture owns the overlay, the SDK and the render backend
 * and joins them in its constructor. Its taps aim at text already drawn, so a frame must be
 * stepped between showing an ad and tapping one of its labels. The second fixture goes through the
 * Platform services instead and checks which overlay serves them.
 */
#include "engine/platform/DesktopAdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeAdsSdk.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::platform;

namespace {

constexpr const char* kRewarded = "reward-unit";
constexpr const char* kInterstitial = "inter-unit";
// Identifies the game's own rectangle in the draw list: GameRectIndex searches for this colour and
// LastFullScreenRect skips it, so nothing else on screen may be filled with it.
const Color kGameColor(1, 0, 1, 1);

// The full-screen ad callbacks, with the frame each came in.
struct Callbacks {
    // The handlers capture this, so a Callbacks object has to stay where it was built; a copy or
    // move would leave them appending to the old one.
    engine::CompositeDisposable subs;
    struct Entry {
        std::string name;
        int64_t frame;
    };
    std::vector<Entry> entries;

    explicit Callbacks(AdsSdk& sdk) {
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            // Captured by value below, because the string dies at the end of each pass of the
            // loop. It gives names such as "Rewarded.Hidden", which the tests compare literally.
            const std::string prefix = std::string(ToString(format)) + ".";
            sdk.RevenuePaidEventOf(format)
                .Add([this, prefix](const std::string&, const AdInfo&) { Add(prefix + "RevenuePaid"); })
                .AddTo(subs);
            sdk.HiddenEventOf(format)
                .Add([this, prefix](const std::string&, const AdInfo&) { Add(prefix + "Hidden"); })
                .AddTo(subs);
            sdk.DisplayFailedEventOf(format)
                .Add([this, prefix](const std::string&, const ErrorInfo&, const AdInfo&) {
                    Add(prefix + "DisplayFailed");
                })
                .AddTo(subs);
        }
        // Only the rewarded format has a reward event, so it stands outside the loop with its name
        // written out.
        sdk.OnRewardedReceivedReward
            .Add([this](const std::string&, const Reward&, const AdInfo&) { Add("Rewarded.ReceivedReward"); })
            .AddTo(subs);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.name);
        return out;
    }
    // The frame is read while the callback runs, which lets tests check both the order of
    // callbacks and the distance in frames between them.
    void Add(std::string name) { entries.push_back({std::move(name), Time::FrameCount()}); }
};

class DesktopAdOverlayTest : public platform_testing::PlatformFixture {
protected:
    engine::CompositeDisposable subs;
    // The screen and the backend are registered before the first Step, so that frame already has a
    // size to lay out against and a place to draw.
    DesktopAdOverlayTest() {
        Screen::SetProvider(&_screen);
        RenderBackend::SetCurrent(&backend);
        sdk.SetOverlay(&overlay);
        sdk.Initialize();
        Step();
    }
    // The time scale is global and one test sets it to 0, so it is restored for the next test. The
    // backend and screen pointers refer to members of this fixture and have to be cleared before
    // those members are destroyed.
    ~DesktopAdOverlayTest() override {
        Time::SetTimeScale(1);
        RenderBackend::SetCurrent(nullptr);
        Screen::SetProvider(nullptr);
    }

    // Assigns into the existing object, so the provider pointer registered in the constructor
    // stays valid.
    void UseScreen(int width, int height) { _screen = FixedScreen(width, height); }

    // Loads an ad of the format and shows it; the frame it was shown in.
    int64_t Show(AdFormat format, const std::string& placement = "bonus") {
        if (format == AdFormat::Rewarded) {
            sdk.LoadRewardedAd(kRewarded);
            Step();
            // EXPECT and not ASSERT, since GoogleTest's fatal assertions compile only in functions
            // that return void.
            EXPECT_TRUE(sdk.IsRewardedAdReady(kRewarded));
            sdk.ShowRewardedAd(kRewarded, placement);
        } else {
            sdk.LoadInterstitial(kInterstitial);
            Step();
            EXPECT_TRUE(sdk.IsInterstitialReady(kInterstitial));
            sdk.ShowInterstitial(kInterstitial, placement);
        }
        return Time::FrameCount();
    }

    // An index into this list is good only until the next Step, which draws a new frame.
    const std::vector<DrawCommand>& Drawn() const { return backend.LastFrame().Commands(); }
    // The index of the first text command of the last frame that reads exactly so; -1 when none.
    int TextIndex(std::string_view text) const {
        for (std::size_t i = 0; i < Drawn().size(); ++i) {
            const DrawCommand& c = Drawn()[i];
            if (c.Type == DrawCommand::Kind::Text && c.Text == text) return static_cast<int>(i);
        }
        return -1;
    }
    bool HasText(std::string_view text) const { return TextIndex(text) >= 0; }
    // The last opaque rectangle of the frame, other than the game's, that covers the whole
    // screen (to a fraction of a pixel); -1 when none.
    int LastFullScreenRect() const {
        // Commands are stored in drawing order, so the last match is the one on top. At 1280x1024
        // a rectangle at x 0.2 with width 1279.7 still counts, being off by 0.2 and 0.3.
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        int found = -1;
        for (std::size_t i = 0; i < Drawn().size(); ++i) {
            const DrawCommand& c = Drawn()[i];
            // The game's button also fills the screen, hence the test on colour. Translucent fills
            // don't count, since the game would show through them.
            if (c.Type != DrawCommand::Kind::FillRect || c.Fill.a != 1 || c.Fill == kGameColor) continue;
            const Rect& r = c.Area;
            if (std::abs(r.x) < 0.5f && std::abs(r.y) < 0.5f && std::abs(r.width - w) < 0.5f &&
                std::abs(r.height - h) < 0.5f)
                found = static_cast<int>(i);
        }
        return found;
    }

    // Down and up in one frame at a point.
    void Tap(Vector2 at) {
        Input::Inject(PointerEvent{-1, PointerPhase::Down, at});
        Input::Inject(PointerEvent{-1, PointerPhase::Up, at});
        Step();
    }
    // A tap on the label with that text as the last frame drew it: inside its button.
    void TapLabel(std::string_view text) {
        const int i = TextIndex(text);
        // A missing label ends only this helper; the calling test carries on without the tap.
        ASSERT_GE(i, 0) << "no label " << text;
        const DrawCommand& c = Drawn()[static_cast<std::size_t>(i)];
        // The point is computed before Tap steps a frame, while the reference into the old command
        // list is still good. A label at (900, 1850) in a 40 pixel font is tapped at (904, 1862).
        Tap(Vector2(c.Area.x + 4, c.Area.y + static_cast<float>(c.Font.PixelSize) * 0.3f));
    }

    // The game's own UI: one button over the whole screen, in a high sorting order.
    Button* GameButton() {
        GameObject* root = CreateUIObject("GameUi");
        root->AddComponent<Canvas>()->SetSortingOrder(1000);
        GameObject* g = CreateUIObject("Play", &root->GetTransform());
        RectTransform& r = RectTransformOf(*g);
        // Anchors on opposite corners with a zero size delta stretch the button over its parent,
        // so it fits any screen size a test picks.
        r.SetAnchorMin(Vector2(0, 0));
        r.SetAnchorMax(Vector2(1, 1));
        r.SetSizeDelta(Vector2(0, 0));
        auto* image = g->AddComponent<Image>();
        image->SetColor(kGameColor);
        auto* button = g->AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->OnClick.Add([this] { ++gameClicks; }).AddTo(subs);
        return button;
    }
    int GameRectIndex() const {
        for (std::size_t i = 0; i < Drawn().size(); ++i)
            if (Drawn()[i].Type == DrawCommand::Kind::FillRect && Drawn()[i].Fill == kGameColor)
                return static_cast<int>(i);
        return -1;
    }

    NullRenderBackend backend;
    // Declared before the SDK, which is given a pointer to it, so it is destroyed after the SDK.
    DesktopAdOverlay overlay;
    FakeAdsSdk sdk;
    // Has to follow sdk, because its initialiser subscribes to that object's events.
    Callbacks calls{sdk};
    int gameClicks = 0;

private:
    // The fixed points in the tests rely on this size; (540, 960), for one, is its centre.
    FixedScreen _screen{1080, 1920};
};

TEST_F(DesktopAdOverlayTest, AShownRewardedAdCoversTheScreenOverTheGameWithItsNamesCountdownAndButtons) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1080, 1920}, Case{1280, 1024}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UseScreen(c.width, c.height);
        GameButton();
        Step();
        ASSERT_GE(GameRectIndex(), 0);
        EXPECT_EQ(LastFullScreenRect(), -1); // nothing covers the game yet

        Show(AdFormat::Rewarded, "double_coins");
        Step();
        EXPECT_TRUE(overlay.IsShowing());
        const int backdrop = LastFullScreenRect();
        // A higher index means drawn later, so the backdrop hides the game and the labels checked
        // below lie on top of the backdrop.
        EXPECT_GT(backdrop, GameRectIndex()) << "the placeholder is drawn over the game";
        for (const char* text :
             {"Rewarded ad", "Placement: double_coins", "Network: LocalTest", "Unit: reward-unit",
              "Reward: 1 reward", "Reward in 5 s", "Pay now", "Close"}) {
            EXPECT_GT(TextIndex(text), backdrop) << text;
        }
        // The close button sits in the screen's top-right corner, whatever its shape.
        const DrawCommand& close = Drawn()[static_cast<std::size_t>(TextIndex("Close"))];
        // Y grows upwards here. On 1080x1920 the label has to start right of x 648 and between y
        // 1536 and 1920.
        EXPECT_GT(close.Area.x, c.width * 0.6f);
        EXPECT_GT(close.Area.y, c.height * 0.8f);
        EXPECT_LT(close.Area.y, static_cast<float>(c.height));

        TapLabel("Close");
        Step(3);
        // The log runs on over both screen shapes, so only its last entry is compared.
        EXPECT_EQ(calls.Names().back(), "Rewarded.Hidden");
        // Removes the game's button too, so the second shape starts with no canvas left from the
        // first.
        for (Canvas* canvas : Object::FindObjectsByType<Canvas>())
            Object::Destroy(&canvas->GetGameObject());
        Step();
    }
}

TEST_F(DesktopAdOverlayTest, TheCountdownRunsOnUnscaledTimeWhileTheGameIsPaused) {
    Show(AdFormat::Rewarded);
    Time::SetTimeScale(0);
    Step(90); // 1.5 s of real time, none of game time
    // The seconds left are rounded up: 90 frames at 60 a second leave 5 - 1.5 = 3.5, shown as 4.
    EXPECT_EQ(overlay.SecondsLeft(), 4);
    EXPECT_TRUE(HasText("Reward in 4 s"));
    EXPECT_FALSE(HasText("Reward in 5 s"));
    Step(120);
    // 210 frames in all are 3.5 seconds, which leaves 1.5, shown as 2.
    EXPECT_EQ(overlay.SecondsLeft(), 2);
    EXPECT_TRUE(HasText("Reward in 2 s"));
    EXPECT_TRUE(calls.entries.empty());
}

TEST_F(DesktopAdOverlayTest, CloseTakesTheAdDownAtOnceAndHiddenFollowsOnALaterFrameWithoutAReward) {
    Show(AdFormat::Rewarded);
    Step(30);
    TapLabel("Close");
    // TapLabel has already stepped a frame, so this is the number of the frame that handled the
    // tap.
    const int64_t tapped = Time::FrameCount();
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_FALSE(HasText("Rewarded ad")) << "the frame of the tap no longer shows the ad";
    EXPECT_TRUE(calls.entries.empty()) << "nothing is raised inside the frame of the tap";

    Step(5);
    ASSERT_EQ(calls.Names(), std::vector<std::string>({"Rewarded.Hidden"}));
    // Strictly later: game code reacting to Hidden must not run inside the click that closed the
    // ad.
    EXPECT_GT(calls.entries[0].frame, tapped);
    EXPECT_FALSE(sdk.IsShowing());
}

TEST_F(DesktopAdOverlayTest, TheButtonsAnswerByFormat) {
    struct Case {
        AdFormat format;
        const char* button;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {AdFormat::Rewarded, "Close", {"Rewarded.Hidden"}},
        {AdFormat::Rewarded,
         "Pay now",
         {"Rewarded.RevenuePaid", "Rewarded.ReceivedReward", "Rewarded.Hidden"}},
        // An interstitial has no reward to skip: closing it is the normal end.
        {AdFormat::Interstitial, "Close", {"Interstitial.RevenuePaid", "Interstitial.Hidden"}},
        {AdFormat::Interstitial, "Pay now", {"Interstitial.RevenuePaid", "Interstitial.Hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.format)) + " " + c.button);
        // One SDK and one log serve all the cases, so earlier callbacks are dropped before each.
        calls.entries.clear();
        Show(c.format);
        Step();
        EXPECT_TRUE(HasText(c.format == AdFormat::Rewarded ? "Reward in 5 s" : "Ad ends in 5 s"));
        TapLabel(c.button);
        // Callbacks arrive one per frame and the longest list has three, so five frames leave room
        // for the whole sequence.
        Step(5);
        EXPECT_EQ(calls.Names(), c.expected);
        EXPECT_FALSE(sdk.IsShowing());
    }
}

TEST_F(DesktopAdOverlayTest, WaitingOutTheCountdownPaysTheRewardThenHides) {
    overlay.SetSeconds(2);
    const int64_t shown = Show(AdFormat::Rewarded);
    // 1.5 of the 2 seconds have passed; the remaining 0.5 rounds up to 1.
    Step(60 + 30);
    EXPECT_TRUE(HasText("Reward in 1 s"));
    EXPECT_TRUE(calls.entries.empty());

    // The emptiness test comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(App().RunUntil(
        [&] { return !calls.entries.empty() && calls.Names().back() == "Rewarded.Hidden"; }, 120));
    EXPECT_EQ(calls.Names(), std::vector<std::string>(
                                 {"Rewarded.RevenuePaid", "Rewarded.ReceivedReward", "Rewarded.Hidden"}));
    // Two seconds at 60 frames a second, then the poll of the next frame.
    EXPECT_NEAR(static_cast<double>(calls.entries[0].frame - shown), 121, 2);
    // The three callbacks take three successive frames: if revenue comes 121 frames after the
    // show, the reward comes at 122 and Hidden at 123.
    EXPECT_EQ(calls.entries[1].frame, calls.entries[0].frame + 1);
    EXPECT_EQ(calls.entries[2].frame, calls.entries[1].frame + 1);
    EXPECT_FALSE(HasText("Rewarded ad"));
}

TEST_F(DesktopAdOverlayTest, APointerOnThePlaceholderNeverReachesTheGameBeneath) {
    GameButton();
    Step();
    const Vector2 centre(540, 960);
    Tap(centre);
    ASSERT_EQ(gameClicks, 1) << "the game's button takes a tap while no ad is up";

    Show(AdFormat::Rewarded);
    Step();
    // The centre and points near the edges, so a placeholder that blocked only its middle would
    // fail.
    for (Vector2 at : {centre, Vector2(10, 10), Vector2(540, 1900), Vector2(1070, 200)})
        Tap(at);
    // A drag across the screen ends on the game's button too.
    Input::Inject(PointerEvent{0, PointerPhase::Down, Vector2(100, 100)});
    // Puts the press and the release in different frames, unlike Tap, so the pointer is held
    // across a frame boundary.
    Step();
    Input::Inject(PointerEvent{0, PointerPhase::Move, centre});
    Input::Inject(PointerEvent{0, PointerPhase::Up, centre});
    Step();
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(overlay.IsShowing());
    EXPECT_TRUE(calls.entries.empty());

    TapLabel("Close");
    Step(3);
    Tap(centre);
    // The second click shows that the overlay stops blocking input once it is closed.
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(DesktopAdOverlayTest, APlaceholderDestroyedUnderTheAdEndsItAsClosed) {
    Show(AdFormat::Rewarded);
    Step();
    ASSERT_TRUE(overlay.IsShowing());
    // The test has no game UI of its own, so this pulls the placeholder's canvas away without
    // telling the overlay.
    for (Canvas* canvas : Object::FindObjectsByType<Canvas>())
        Object::Destroy(&canvas->GetGameObject());
    Step(3);
    EXPECT_EQ(calls.Names(), std::vector<std::string>({"Rewarded.Hidden"}));
    // The count is exactly one after three frames, so the loss is reported once and not on every
    // frame.
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "The ad placeholder was destroyed"), 1);
}

TEST_F(DesktopAdOverlayTest, RefusesASecondAdAndLengthsThatAreNotPositive) {
    // Infinity passes a plain "greater than zero" test, and NaN makes every ordered comparison
    // false, so both need a check of their own.
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(overlay.SetSeconds(bad), ArgumentOutOfRangeError) << bad;
        EXPECT_THROW(DesktopAdOverlay{bad}, ArgumentOutOfRangeError) << bad;
    }
    // A rejected value leaves the earlier length in place.
    EXPECT_EQ(overlay.Seconds(), DesktopAdOverlay::kDefaultSeconds);

    // Not attached to the SDK, so Present, Dismiss and Poll are called on it by this test alone.
    DesktopAdOverlay other;
    const AdPresentation ad{AdFormat::Interstitial, kInterstitial, "menu", "LocalTest", std::nullopt};
    other.Present(ad);
    EXPECT_THROW(other.Present(ad), InvalidOperationError);
    other.Dismiss();
    // HasText reads the last drawn frame, so a new one is needed before the text can be gone.
    Step();
    EXPECT_FALSE(HasText("Interstitial ad"));
    // Dismiss leaves no result behind for a later Poll to pick up.
    EXPECT_EQ(other.Poll(), std::nullopt);
    other.Present(ad); // free again after Dismiss
    Step();
    EXPECT_TRUE(HasText("Interstitial ad"));
}

TEST_F(DesktopAdOverlayTest, ShuttingTheEngineDownUnderAShownAdIsSafe) {
    Show(AdFormat::Rewarded);
    Step();
    Shutdown();
    EXPECT_FALSE(overlay.IsShowing());
    // Dismiss has to accept a call when no ad is showing any more, here after the engine has gone
    // down.
    overlay.Dismiss();
}

// The platform's default ads service shows on the overlay selected for it.
class PlatformAdsOverlayTest : public platform_testing::PlatformFixture {
protected:
    PlatformAdsOverlayTest() { RenderBackend::SetCurrent(&backend); }
    // The global pointer refers to the member below and must not outlive it.
    ~PlatformAdsOverlayTest() override { RenderBackend::SetCurrent(nullptr); }

    bool Drew(std::string_view text) const {
        for (const auto& c : backend.LastFrame().Commands())
            if (c.Type == DrawCommand::Kind::Text && c.Text == text) return true;
        return false;
    }
    // Returns void so that ASSERT_TRUE can be used; a failure there leaves this helper without
    // showing the ad, and the caller goes on.
    void ShowRewarded() {
        auto& ads = Platform::Ads();
        ads.Initialize();
        ads.LoadRewardedAd(kRewarded);
        Step(3);
        ASSERT_TRUE(ads.IsRewardedAdReady(kRewarded));
        ads.ShowRewardedAd(kRewarded, "bonus");
    }

    NullRenderBackend backend;
};

TEST_F(PlatformAdsOverlayTest, TheSelectedOverlayServesTheDefaultServiceMadeBeforeOrAfterIt) {
    for (bool serviceFirst : {false, true}) {
        SCOPED_TRACE(serviceFirst ? "service first" : "overlay first");
        // Both passes begin from a reset platform, so they differ only in the order of creation.
        Platform::ResetForTests();
        // Called only to bring the service into being before an overlay is selected.
        if (serviceFirst) Platform::Ads();
        auto owned = std::make_unique<DesktopAdOverlay>();
        // Taken before the move, which hands ownership to Platform and leaves owned null.
        DesktopAdOverlay* selected = owned.get();
        Platform::SetAdsOverlay(std::move(owned));
        EXPECT_EQ(Platform::AdsOverlay(), selected);

        ShowRewarded();
        Step(10);
        EXPECT_TRUE(selected->IsShowing());
        EXPECT_TRUE(Drew("Rewarded ad"));
        // The cast to a reference throws std::bad_cast for another type, so this also proves that
        // the default service is the fake SDK.
        EXPECT_TRUE(dynamic_cast<FakeAdsSdk&>(Platform::Ads()).IsShowing());
    }
}

TEST_F(PlatformAdsOverlayTest, ClearingTheSelectionMovesAShownAdBackToTheHeadlessOverlay) {
    Platform::SetAdsOverlay(std::make_unique<DesktopAdOverlay>());
    ShowRewarded();
    Step();
    ASSERT_TRUE(Drew("Rewarded ad"));
    // The ad is still up at this point, so the change of overlay happens in the middle of a
    // showing.
    Platform::SetAdsOverlay(nullptr);
    EXPECT_EQ(Platform::AdsOverlay(), nullptr);
    Step(5);
    EXPECT_FALSE(Drew("Rewarded ad"));
    EXPECT_FALSE(dynamic_cast<FakeAdsSdk&>(Platform::Ads()).IsShowing())
        << "the headless overlay finished it";
}

} // namespace
