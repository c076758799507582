#pragma once
// The popup of the last seconds before an interstitial ad (with the remote countdown
// switch on): the money the player receives for watching, the seconds left, the current
// balance and a button that skips the wait. While shown it holds exactly one pause of the
// game clock and keeps the virtual joystick off; hiding it, or destroying it while shown,
// gives both back. Hidden from its first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>

namespace game {

class UserData;

// What the popup needs of the interface's money view.
class MoneyViewBase : public engine::Behaviour {
public:
    virtual void SetMoney(float money) = 0;
};

class InterstitialAdReward final : public engine::Behaviour {
public:
    // Each optional: a missing element is left alone.
    void SetTimeText(engine::Text* text) { timeText = text; }
    void SetRewardText(engine::Text* text) { rewardText = text; }
    void SetMoneyView(MoneyViewBase* view) { moneyView = view; }
    void SetTimeSkipButton(engine::Button* button) { timeSkipButton = button; }

    // Once per stage: each call adds one more click listener to the skip button. The user
    // data must outlive this component (its money is watched until the component goes).
    void Setup(UserData& userData, int32_t rewardMoney, std::function<void()> skipAction);
    // Shows or hides the popup with its pause; an unchanged value does nothing.
    void SetActive(bool shown);
    void SetInterstitialAdCount(int32_t seconds);

    bool IsShown() const { return _isShown; }
    UserData* GetUserData() const { return _userData; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Hide();
    void OnTimeSkipClicked();

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<MoneyViewBase> moneyView;
    engine::Ref<engine::Button> timeSkipButton;
    bool _isShown = false;
    std::function<void()> _skipAction;
    UserData* _userData = nullptr;
};

} // namespace game
