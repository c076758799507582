/*
 * Builds the two interstitial views, a small countdown and a reward popup, by hand from UI
 * objects, then drives them directly and through the router that picks one for a given count. The
 * popup pauses the game clock and switches the virtual joystick off while it is up, and both must
 * be undone exactly once, even if it is destroyed. Its skip button runs the action given to
 * Setup(). The pause count and the joystick calls recorded by the fixture show whether these stay
 * in balance.
 */
#include "engine/ui/RectTransform.h"
#include "game/base/GameClock.h"
#include "game/save/UserData.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/InterstitialAdViewRouter.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using game::GameClock;
using game::InterstitialAdCountdown;
using game::InterstitialAdReward;
using game::InterstitialAdViewRouter;

namespace {

// Creates the object with a RectTransform from the start instead of a plain transform. Without a
// parent it becomes a root object.
engine::GameObject* UiObject(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::CreateWithTransform(name, parent, std::make_unique<engine::RectTransform>());
}

// Keeps every amount it is given, so a test can check the order and number of updates and not just
// the last value.
class RecordingMoneyView final : public game::MoneyViewBase {
public:
    void SetMoney(float money) override { values.push_back(money); }
    std::vector<float> values;
};

class InterstitialAdViewsTest : public services_test::AdsFixture {
protected:
    // The views get their elements through setters before the first frame runs. Every test then
    // starts with both views built, wired and hidden.
    InterstitialAdViewsTest() {
        game::AdServices::SetVirtualJoystickHandler([this](bool on) { joystick.push_back(on); });
        auto* countdownObject = UiObject("Countdown");
        countdown = countdownObject->AddComponent<InterstitialAdCountdown>();
        countdownText = UiObject("Count", &countdownObject->GetTransform())->AddComponent<engine::Text>();
        countdown->SetInterstitialAdText(countdownText);
        popupObject = UiObject("Popup");
        popup = popupObject->AddComponent<InterstitialAdReward>();
        timeText = UiObject("Time", &popupObject->GetTransform())->AddComponent<engine::Text>();
        rewardText = UiObject("Reward", &popupObject->GetTransform())->AddComponent<engine::Text>();
        moneyView = UiObject("Money", &popupObject->GetTransform())->AddComponent<RecordingMoneyView>();
        skip = UiObject("Skip", &popupObject->GetTransform())->AddComponent<engine::Button>();
        popup->SetTimeText(timeText);
        popup->SetRewardText(rewardText);
        popup->SetMoneyView(moneyView);
        popup->SetTimeSkipButton(skip);
        Step(); // both hide themselves at their first frame
    }

    // One entry for each call of the joystick handler: false when the popup comes up, true when it
    // goes.
    std::vector<bool> joystick;
    InterstitialAdCountdown* countdown = nullptr;
    engine::Text* countdownText = nullptr;
    engine::GameObject* popupObject = nullptr;
    InterstitialAdReward* popup = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* rewardText = nullptr;
    RecordingMoneyView* moneyView = nullptr;
    engine::Button* skip = nullptr;
};

TEST_F(InterstitialAdViewsTest, BothViewsStartHidden) {
    EXPECT_FALSE(countdown->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_FALSE(countdown->IsShown());
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(InterstitialAdViewsTest, ThePopupTakesAndReturnsExactlyOnePause) {
    popup->SetActive(true);
    // Repeating a state must change nothing. A second pause taken here would be left over after
    // the popup is hidden.
    popup->SetActive(true);
    EXPECT_EQ(GameClock::PauseCount(), 1);
    EXPECT_TRUE(popupObject->ActiveSelf());
    popup->SetActive(false);
    popup->SetActive(false);
    EXPECT_EQ(GameClock::PauseCount(), 0);
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_EQ(joystick, (std::vector<bool>{false, true}));
}

TEST_F(InterstitialAdViewsTest, APopupDestroyedWhileShownGivesItsPauseBack) {
    popup->SetActive(true);
    ASSERT_EQ(GameClock::PauseCount(), 1);
    engine::Object::Destroy(popupObject);
    // The check follows a step, which gives the destruction a frame to run in. The popup must
    // return its pause and the joystick then, as nobody calls SetActive(false).
    Step();
    EXPECT_EQ(GameClock::PauseCount(), 0);
    EXPECT_EQ(joystick, (std::vector<bool>{false, true}));
}

TEST_F(InterstitialAdViewsTest, SetupShowsTheRewardWatchesTheMoneyAndWiresTheSkipButton) {
    game::UserData userData;
    // Added before the set-up, so 250 reaches the money view from Setup() itself, while 300
    // arrives through the watch on later changes.
    userData.MoneyData().AddMoney(250);
    int skips = 0;
    popup->Setup(userData, 100, [&] { ++skips; });
    EXPECT_EQ(rewardText->GetText(), "+100");
    userData.MoneyData().AddMoney(50);
    EXPECT_EQ(moneyView->values, (std::vector<float>{250, 300}));
    popup->SetActive(true); // the button takes taps while the popup is up
    skip->Press();
    EXPECT_EQ(skips, 1);
    // Each set-up adds one more listener.
    popup->Setup(userData, 100, [&] { ++skips; });
    skip->Press();
    // The second press runs the action twice, once for each set-up, and so takes the count from 1
    // to 3.
    EXPECT_EQ(skips, 3);
}

TEST_F(InterstitialAdViewsTest, SkipWithoutAnActionAndMissingTextsDoNothing) {
    game::UserData userData;
    popup->Setup(userData, 100, {});
    popup->SetActive(true);
    timeText->SetText("7");
    skip->Press(); // no action: the popup, its pause and its texts stay as they are
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popupObject->ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), 1);
    EXPECT_EQ(joystick, std::vector<bool>{false});
    EXPECT_EQ(timeText->GetText(), "7");
    EXPECT_EQ(rewardText->GetText(), "+100");
    // The button still works for an action set up later (through both set-ups' listeners).
    int skips = 0;
    // The first set-up had no action, yet one press now counts 2. Its listener therefore runs the
    // action that is current at the press, not the one it was added with.
    popup->Setup(userData, 100, [&] { ++skips; });
    skip->Press();
    EXPECT_EQ(skips, 2);
    popup->SetActive(false);

    // Each missing element is passed over; the ones that are there are still written.
    auto* partObject = UiObject("Partial");
    // Has only a time text: no reward text, money view or skip button. Setup() must still store
    // the user data, and the popup must still take and return its pause.
    auto* partial = partObject->AddComponent<InterstitialAdReward>();
    auto* partialTime = UiObject("Time", &partObject->GetTransform())->AddComponent<engine::Text>();
    partial->SetTimeText(partialTime);
    partial->Setup(userData, 100, {});
    EXPECT_EQ(partial->GetUserData(), &userData);
    partial->SetInterstitialAdCount(3);
    EXPECT_EQ(partialTime->GetText(), "3");
    partial->SetActive(true);
    EXPECT_EQ(GameClock::PauseCount(), 1);
    partial->SetActive(false);
    EXPECT_EQ(GameClock::PauseCount(), 0);

    // Has no text at all. Setting a count writes nothing, but the view can still be shown.
    auto* bareCountdown = UiObject("BareCountdown")->AddComponent<InterstitialAdCountdown>();
    bareCountdown->SetInterstitialAdCount(3);
    bareCountdown->SetActive(true);
    EXPECT_TRUE(bareCountdown->GetGameObject().ActiveSelf());
    EXPECT_EQ(countdownText->GetText(), ""); // another countdown's text is not this one's
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(InterstitialAdViewsTest, TheStageRoutesEachCountToItsView) {
    // One count sent to the stage's router, with the text that each view is expected to show.
    struct Case {
        bool countdownSwitch;
        int32_t count;
        std::optional<std::string> countdownShows; // none: hidden
        std::optional<std::string> popupShows;
    };
    // With the switch on, counts 8 to 4 appear in the countdown less 3, so 8 shows 5 and 4 shows
    // 1, and the last three seconds go to the popup as they are. With it off, counts 5 to 1 appear
    // unchanged in the countdown and the popup stays away. Counts above the range, zero and
    // negative ones show nothing.
    const Case cases[] = {
        {true, 9, {}, {}},   {true, 8, "5", {}},  {true, 4, "1", {}},  {true, 3, {}, "3"},
        {true, 1, {}, "1"},  {true, 0, {}, {}},   {true, -2, {}, {}},  {false, 6, {}, {}},
        {false, 5, "5", {}}, {false, 3, "3", {}}, {false, 1, "1", {}}, {false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.countdownSwitch ? " on" : " off"));
        SetCountdownSwitch(c.countdownSwitch);
        // Each case starts with the popup down, so its pause count is that of this case alone. The
        // countdown is not reset: count 3 follows one that showed it, so the router must hide it.
        popup->SetActive(false);
        InterstitialAdViewRouter::ShowStageCount(c.count, countdown, popup);
        EXPECT_EQ(countdown->IsShown(), c.countdownShows.has_value());
        if (c.countdownShows) {
            EXPECT_EQ(countdownText->GetText(), *c.countdownShows);
        }
        EXPECT_EQ(popup->IsShown(), c.popupShows.has_value());
        if (c.popupShows) {
            EXPECT_EQ(timeText->GetText(), *c.popupShows);
            EXPECT_EQ(GameClock::PauseCount(), 1);
        }
    }
}

TEST_F(InterstitialAdViewsTest, TheTownShowsTheLastFiveSecondsWhateverTheSwitch) {
    // The town uses the count unchanged: 5 shows as 5 with the switch on too, where the stage
    // would show 2.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetCountdownSwitch(on);
        InterstitialAdViewRouter::ShowTownCount(6, countdown);
        EXPECT_FALSE(countdown->IsShown());
        InterstitialAdViewRouter::ShowTownCount(5, countdown);
        EXPECT_TRUE(countdown->IsShown());
        EXPECT_EQ(countdownText->GetText(), "5");
        InterstitialAdViewRouter::ShowTownCount(0, countdown);
        EXPECT_FALSE(countdown->IsShown());
    }
    // A missing view is accepted, and the call just has to return.
    InterstitialAdViewRouter::ShowTownCount(3, nullptr);
}

} // namespace
