/*
 * Four independent views that turn stage values into HUD changes; they share no state with each
 * other. Each gets its parts through SetFields and checks every reference before use, so a part
 * left out is skipped. The dirt gauge needs Setup before SetDirty, since Setup resolves the
 * button's rect and stores the threshold that SetDirty compares against. The tutorial finger
 * ignores positions until its timer has armed it, while the zoom switch sends taps to the config
 * and redraws only when the setting notifies it.
 */
#include "game/ui/StageHudViews.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/ProgressTimer.h"
#include "game/save/ConfigData.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/services/GameSound.h"
#include "game/services/TextFormat.h"

#include <cmath>

namespace game {

namespace {
constexpr auto kMoneyFormat = game::Hide("{0}");
constexpr auto kRateFormat = game::Hide("{0}%");
} // namespace

// Money.

std::string UIMoneyView::FormatMoney(float money) {
    // A balance of 12.1 shows as 13 and exactly 12 as 12, so any positive remainder below 1 still
    // shows as 1.
    return FormatLocalized(kMoneyFormat.Reveal(), engine::Mathf::CeilToInt(money));
}

void UIMoneyView::SetMoney(float money) {
    if (engine::Text* text = _moneyText.Get()) text->SetText(FormatMoney(money));
}

// Dirt gauge.

void UIDirtyView::SetFields(engine::Image* gaugeCurrent, engine::Image* gaugeMaskImage,
                            engine::Text* gaugeRateText, engine::Button* stageClearButton,
                            engine::RectTransform* stageClearTarget, engine::GameObject* tutorialHand) {
    _gaugeCurrent = gaugeCurrent;
    _gaugeMaskImage = gaugeMaskImage;
    _gaugeRateText = gaugeRateText;
    _stageClearButton = stageClearButton;
    _stageClearTarget = stageClearTarget;
    _tutorialHand = tutorialHand;
    // A repeated call replaces the references but adds no second handler; with two on the same
    // button, one tap would invoke OnStageClearedClicked twice.
    if (_bound) return;
    _bound = true;
    if (engine::Button* button = _stageClearButton.Get())
        button->OnClick.Add(*this, [this] { OnStageClearedClicked.Invoke(); });
}

// Changes only the width and keeps the height the layout gave the rect.
void UIDirtyView::SetWidth(engine::RectTransform& rect, float width) {
    rect.SetSizeDelta(engine::Vector2(width, rect.SizeDelta().y));
}

void UIDirtyView::Setup(float clearThreshold, bool showTutorialHand) {
    engine::Button* button = _stageClearButton.Get();
    _stageClearButtonRect = button != nullptr ? &engine::RectTransformOf(button->GetGameObject()) : nullptr;
    _clearThreshold = clearThreshold;
    // The marker's width stands for the threshold on the same scale as the gauge: 0.8 gives 0.8 *
    // 538 = 430.4 units.
    if (engine::RectTransform* target = _stageClearTarget.Get())
        SetWidth(*target, clearThreshold * GaugeWidth);
    if (engine::RectTransform* rect = _stageClearButtonRect.Get()) {
        rect->SetAnchoredPosition(StageClearButtonPosition);
        // Starts hidden; a later SetDirty that reaches the threshold shows it, unless
        // HideStageClearButton has run, as Setup does not reset that flag.
        rect->GetGameObject().SetActive(false);
    }
    if (engine::GameObject* hand = _tutorialHand.Get()) hand->SetActive(showTutorialHand);
}

float UIDirtyView::PercentOf(float ratio) {
    // Scaling by 10000 before the cut keeps two decimals: 0.12345 becomes 1234, then 12.34.
    // Cutting also keeps 0.99999 at 99.99, where rounding would show 100 before the stage is full.
    return static_cast<float>(engine::Mathf::TruncToInt(ratio * 10000.0f)) / 100.0f;
}

std::string UIDirtyView::FormatRate(float ratio) {
    return FormatLocalized(kRateFormat.Reveal(), PercentOf(ratio));
}

void UIDirtyView::SetDirty(float ratio) {
    if (engine::Image* current = _gaugeCurrent.Get())
        SetWidth(engine::RectTransformOf(current->GetGameObject()), ratio * GaugeWidth);
    if (engine::Text* text = _gaugeRateText.Get()) text->SetText(FormatRate(ratio));
    // The bar and the percentage above keep following the ratio after the button is hidden for
    // good; only the button is left alone.
    if (_clearButtonHidden) return;
    // Works in both directions: a ratio equal to the threshold shows the button, and a later one
    // below it hides the button again.
    if (engine::RectTransform* rect = _stageClearButtonRect.Get())
        rect->GetGameObject().SetActive(ratio >= _clearThreshold);
}

void UIDirtyView::HideStageClearButton() {
    engine::Button* button = _stageClearButton.Get();
    if (button == nullptr) return;
    button->GetGameObject().SetActive(false);
    if (engine::RectTransform* target = _stageClearTarget.Get()) target->GetGameObject().SetActive(false);
    // Without this flag the next SetDirty at or above the threshold would activate the button
    // again. The marker needs no flag, since SetDirty never touches it.
    _clearButtonHidden = true;
}

bool UIDirtyView::IsStageClearButtonShown() const {
    const engine::Button* button = _stageClearButton.Get();
    return button != nullptr && button->GetGameObject().ActiveSelf();
}

// Tutorial finger.

void UITutorialView::Setup(UserData& userData) {
    Setup(userData.StageProgressData().TutorialDone());
}

void UITutorialView::Setup(bool tutorialDone) {
    // The timer below starts whether or not the finger is shown, and is tied to this object's
    // destruction so that its callback does not outlive the view.
    GetGameObject().SetActive(!tutorialDone);
    // Engine time: the finger arms also while a popup holds the game paused.
    ProgressTimer::Start(
        ArmSeconds, GetCancellationTokenOnDestroy(), [this] { _isArmed = true; }, false);
}

void UITutorialView::OnUpdatePlayerPosition(engine::Vector3 position) {
    // Movement before arming does not count: the start point is taken from the first position
    // reported afterwards, not from where the player stood at Setup.
    if (!_isArmed) return;
    // (0, 0) stands for "not taken yet".
    if (_startPoint.x == 0 && _startPoint.y == 0) _startPoint = engine::Vector2(position.x, position.z);
    // The start point is a ground-plane pair, so its y holds the world z; height plays no part in
    // the distance.
    const float dx = position.x - _startPoint.x;
    const float dz = position.z - _startPoint.y;
    // Comparing squares avoids a root; the limit is about 3.16 units. A move of 3 and 1 gives
    // exactly 10 and keeps the finger, while 3 and 2 gives 13 and hides it.
    if (dx * dx + dz * dz > HideSqrDistance) GetGameObject().SetActive(false);
}

// Camera zoom switch.

void CameraZoomOutButton::Setup(ConfigData& config) {
    if (engine::ReadOnlyReactiveProperty<bool>* setting = config.CameraZoomOn())
        setting->Subscribe(*this, [this](bool on) { OnSetting(on); });
    if (engine::Button* button = _button.Get()) {
        // The handler keeps a plain pointer, so the config must outlive this binding. Call Setup
        // once per view: a second handler would flip the setting twice per tap and cancel the
        // change.
        ConfigData* section = &config;
        button->OnClick.Add(*this, [section] { section->ToggleCameraZoom(); });
    }
}

void CameraZoomOutButton::OnSetting(bool on) {
    if (engine::Image* image = _onImage.Get()) image->SetEnabled(on);
    // The first notification comes with the subscription and makes no sound.
    if (_notifyCount > 0) GameSound::Play(on ? SoundId::SE_SelectYes : SoundId::SE_SelectNo);
    // Counted after the sound check, so the first notification still sees zero and stays silent.
    ++_notifyCount;
}

} // namespace game
