/*
 * Fills the popup's texts, follows the player's money and forwards the skip click. Setup wires the
 * button and the money; after that the owner drives it with SetActive and a new count each second.
 * Showing takes the pause and turns the joystick off, and _isShown records that they are still to
 * be given back.
 */
#include "game/services/InterstitialAdReward.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/save/UserData.h"
#include "game/services/AdServices.h"
#include "game/services/GameSound.h"

#include <utility>

namespace game {

namespace {
constexpr auto kRewardFormat = Hide("+{0}");
constexpr auto kSecondsFormat = Hide("{0}");
} // namespace

void InterstitialAdReward::Setup(UserData& userData, int32_t rewardMoney, std::function<void()> skipAction) {
    if (auto* text = rewardText.Get()) text->SetText(engine::Format(kRewardFormat.Reveal(), rewardMoney));
    _userData = &userData;
    _skipAction = std::move(skipAction);
    if (auto* button = timeSkipButton.Get()) button->OnClick.Add(*this, [this] { OnTimeSkipClicked(); });
    // Without a money value the view is simply not fed.
    if (auto* money = userData.MoneyData().Money()) {
        money
            ->Subscribe([this](const float& value) {
                if (auto* view = moneyView.Get()) view->SetMoney(value);
            })
            .AddTo(*this);
    }
}

void InterstitialAdReward::Start() {
    Hide();
}

void InterstitialAdReward::Hide() {
    GetGameObject().SetActive(false);
}

void InterstitialAdReward::SetActive(bool shown) {
    // Counts 3, 2 and 1 may each ask for true; the first alone gets past here, so one pause is
    // taken and the later false returns exactly one.
    if (shown == _isShown) return;
    _isShown = shown;
    GetGameObject().SetActive(shown);
    AdServices::SetVirtualJoystickEnable(!shown);
    GameClock::SetPause(shown);
}

void InterstitialAdReward::SetInterstitialAdCount(int32_t seconds) {
    if (auto* text = timeText.Get()) text->SetText(engine::Format(kSecondsFormat.Reveal(), seconds));
}

void InterstitialAdReward::OnTimeSkipClicked() {
    GameSound::Play(SoundId::SE_SelectNo, false, SoundChannel::SE);
    // The popup does not hide itself on a click; that is left to the action.
    if (_skipAction) _skipAction();
}

void InterstitialAdReward::OnDestroy() {
    // A popup that goes while shown gives its pause and the joystick back.
    if (!_isShown) return;
    _isShown = false;
    AdServices::SetVirtualJoystickEnable(true);
    GameClock::SetPause(false);
}

} // namespace game
