/*
 * Plays the reward gauge as a chain of awaited steps, one pass per reward skin. Setup wires the
 * handlers and has to run before ShowRewardEventAsync, which feeds the gauge and awaits
 * PlayProgressAsync until no overflow is left. A pass fills the gauge, shows the controls that can
 * end it and then polls _isDecided, which the button handlers and the popup's end set. A paid ad
 * comes back by a separate path, the RewardGranted event, and _claimOffered ties it to the pass on
 * screen.
 */
#include "game/ui/UIResultRewardView.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterQueries.h"
#include "game/base/ProgressTimer.h"
#include "game/base/RequireNonNull.h"
#include "game/common/ComponentExtensions.h"
#include "game/save/RewardAdState.h"
#include "game/save/SkinData.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/ClaimPopupView.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace game {

namespace {

// ProgressText applies this to one character at a time, not to the whole number.
constexpr auto kDigitFormat = Hide("{0}");
constexpr auto kPercentSuffix = Hide("%");
constexpr auto kUserData = Hide("UIResultRewardView user data");
constexpr auto kRewardRow = Hide("the result-reward row");
constexpr auto kSkinRow = Hide("the reward skin's row");
constexpr auto kRequester = Hide("UIResultRewardView reward-ad requester");
// Ends in a colon and a space because the asset name is appended to it.
constexpr auto kIconFailed = Hide("UIResultRewardView: the reward skin's icon did not load: ");

} // namespace

// Call before the first Setup: the click handlers are added once, to the buttons held at that
// moment.
void UIResultRewardView::SetFields(const Fields& fields) {
    _rewardSkin = fields.rewardSkin;
    _rewardSkinShadow = fields.rewardSkinShadow;
    _progressText = fields.progressText;
    _adButtonText = fields.adButtonText;
    _noThanksText = fields.noThanksText;
    _tapToContinueText = fields.tapToContinueText;
    _progressComplete = fields.progressComplete;
    _progressCompleteEffect = fields.progressCompleteEffect;
    _progressCompleteEffect2 = fields.progressCompleteEffect2;
    _claimButton = fields.claimButton;
    _noThanksButton = fields.noThanksButton;
    _touchToContinue = fields.touchToContinue;
    _continueButton = fields.continueButton;
    _claimPopupView = fields.claimPopupView;
    _canvasGroup = fields.canvasGroup;
}

// The popup's end is hooked up in the first Setup that binds, so the popup has to be here by then;
// one set later would open, but its end would not complete the pass.
void UIResultRewardView::SetClaimPopupView(ClaimPopupView* popup) {
    _claimPopupView = popup;
}

void UIResultRewardView::Setup(UserData* userData, RewardAdRequester* requester) {
    // Comes before the early return below, so with a negative sequence the view stays transparent.
    // In that case nothing is bound either, and _bound stays false for a later Setup to do it.
    SetAlpha(0);
    _userData = &RequireNonNull(userData, kUserData);
    // Stored unchecked: the requester is needed first when the claim button is pressed, and it is
    // checked there.
    _rewardAdRequester = requester;
    if (_userData->SkinData().RewardSequence() < 0) return;

    if (engine::RectTransform* complete = _progressComplete.Get())
        SetShown(&complete->GetGameObject(), false);
    if (engine::Button* b = _claimButton.Get()) SetShown(&b->GetGameObject(), false);
    if (engine::Button* b = _noThanksButton.Get()) SetShown(&b->GetGameObject(), false);
    SetShown(_touchToContinue.Get(), false);
    SetContinueEnabled(false);

    // Set-up runs once per stage; a second one would press each button twice.
    if (!_bound) {
        _bound = true;
        if (engine::Button* b = _claimButton.Get()) b->OnClick.Add(*this, [this] { OnClaimButtonClicked(); });
        if (engine::Button* b = _noThanksButton.Get()) b->OnClick.Add(*this, [this] { OnNoThanksClicked(); });
        if (engine::Button* b = _continueButton.Get()) b->OnClick.Add(*this, [this] { OnContinueClicked(); });
        if (ClaimPopupView* popup = _claimPopupView.Get())
            popup->OnPopupEndEvent.Add(*this, [this] { OnClaimPopupEnded(); });
        // The grant arrives through the saved ad state and not as an answer to the button press,
        // so the handler has to work out for itself whether it belongs to the current offer.
        _userData->RewardAdState().RewardGranted.Add(
            *this, [this](RewardedAdPlacement placement) { OnRewardGranted(placement); });
    }

    if (engine::Text* t = _adButtonText.Get()) t->SetText(LocalizedText::Get(TextKey::Get));
    if (engine::Text* t = _noThanksText.Get()) t->SetText(LocalizedText::Get(TextKey::NoThanks));
    if (engine::Text* t = _tapToContinueText.Get()) t->SetText(LocalizedText::Get(TextKey::TapContinue));
}

engine::Task<> UIResultRewardView::ShowRewardEventAsync(engine::CancellationToken ct) {
    SkinData& skin = RequireNonNull(_userData, kUserData).SkinData();
    const SettingsMasterRow* settings = MasterManagerAccess::Require().Settings()->GetRow(0);
    // Drawn once per result, not once per pass. Without a settings row the increase is 0, and the
    // pass still plays, with nothing added.
    int32_t increase = settings != nullptr ? engine::Random::RangeInclusive(settings->SkinRewardPercentMin,
                                                                            settings->SkinRewardPercentMax)
                                           : 0;
    bool another = true;
    while (another) {
        // The first round adds the random share, later rounds the rest of the one before. If a
        // round returns an overflow of 15, the next adds 15 to the gauge of the next skin; a
        // return of 0 ends the loop.
        const int32_t overflow = skin.AddSkinGauge(increase);
        engine::Task<> pass =
            PlayProgressAsync(skin.RewardSequence(), skin.PreviousRewardGauge(), skin.RewardGauge(), ct);
        co_await pass;
        // Moves on only after the pass has played, because the pass looks up its icon by the
        // sequence current at its start. It also has to happen before the next AddSkinGauge, so
        // that the overflow counts toward the new skin.
        if (skin.RewardGauge() > 99) skin.SelectNextResultRewardSkin();
        another = overflow >= 1;
        increase = overflow;
    }
    engine::Task<> fade = FadeOutAsync(ct);
    co_await fade;
    // Listeners run while the object is still active; it is switched off only after they return.
    OnRewardEndEvent.Invoke();
    GetGameObject().SetActive(false);
}

engine::Task<> UIResultRewardView::PlayProgressAsync(int32_t sequenceId, int32_t start, int32_t end,
                                                     engine::CancellationToken ct) {
    if (sequenceId < 0) {
        OnRewardEndEvent.Invoke();
        co_return;
    }
    // Clears the decision of the pass before; left at true, it would let the wait at the end of
    // this pass finish at once.
    _isDecided = false;
    const MasterManager& masters = MasterManagerAccess::Require();
    const ResultRewardMasterRow* reward =
        MasterQueries::GetResultRewardRow(masters.ResultReward(), sequenceId);
    const SkinMasterRow* skinRow = MasterQueries::GetSkinRow(
        masters.Skin(), RequireNonNull(reward, kRewardRow).SkinType, reward->SkinId);
    // Kept in a member because OnRewardGranted hands the same name to the claim popup later.
    _progressSkinName = RequireNonNull(skinRow, kSkinRow).IconAddressablsName;
    // Dropped before the load, so a failure leaves null here and not the previous skin's sprite.
    // On success the member keeps shared ownership after the load's local is gone, as ShowIcon
    // gets only a raw pointer.
    _skinSprite.reset();
    // An icon that does not load must not hold the result up: the gauge goes on without it.
    if (engine::AssetRegistry::IsRegistered(_progressSkinName)) {
        std::exception_ptr loadFailure;
        try {
            engine::Task<std::shared_ptr<const engine::Sprite>> load =
                AssetLoader::LoadAssetAsync<engine::Sprite>(_progressSkinName, ct, true);
            std::shared_ptr<const engine::Sprite> sprite = co_await load;
            _skinSprite = std::move(sprite);
        } catch (const engine::OperationCanceled&) {
            throw;
        } catch (const std::exception&) {
            loadFailure = std::current_exception();
        }
        if (loadFailure) engine::Debug::LogWarning(kIconFailed.Reveal() + _progressSkinName, this);
    } else {
        engine::Debug::LogWarning(kIconFailed.Reveal() + _progressSkinName, this);
    }

    ShowIcon(_skinSprite.get());
    // Repeats the hiding done in Setup, since a completed pass leaves its mark and buttons on.
    // SetProgress shows the mark but does not hide it, so this has to come before the call with
    // the start value.
    if (engine::RectTransform* complete = _progressComplete.Get())
        SetShown(&complete->GetGameObject(), false);
    if (engine::Button* b = _claimButton.Get()) SetShown(&b->GetGameObject(), false);
    if (engine::Button* b = _noThanksButton.Get()) SetShown(&b->GetGameObject(), false);
    SetShown(_touchToContinue.Get(), false);
    SetShown(_progressCompleteEffect2.Get(), false);
    SetContinueEnabled(false);
    SetProgress(start);

    // The fade covers the last quarter only: the alpha starts at 0.75, is 0.85 at p = 0.4, and is
    // set to exactly 1 at the end.
    engine::Task<> fadeIn = RunTimerAsync(
        0.1f, [this](float p) { SetAlpha(0.75f + 0.25f * p); }, [this] { SetAlpha(1); }, ct);
    co_await fadeIn;
    engine::Task<> pause = engine::Delay(0.2f, ct);
    co_await pause;
    GameSound::Play(SoundId::SE_PourSlime);
    // The end callback sets the exact final percent, whatever value the last tick gave. Rounding
    // can reach 100 earlier: from 0 to 100, p = 0.996 gives 99.6 and so 100, which means
    // SetProgress may run its completion steps several times in one fill.
    engine::Task<> fill = RunTimerAsync(
        1.0f, [this, start, end](float p) { SetProgress(FillValueAt(start, end, p)); },
        [this, end] {
            SetProgress(end);
            GameSound::Stop(SoundId::SE_PourSlime, 0.25f);
        },
        ct);
    co_await fill;

    // Below 100 the continue button ends the pass; at 100 it stays disabled, and the pass ends
    // through the no-thanks button or the end of the claim popup.
    if (end < 100) {
        engine::Task<> beat = engine::Delay(0.5f, ct);
        co_await beat;
        SetShown(_touchToContinue.Get(), true);
        SetContinueEnabled(true);
    } else {
        GameSound::Play(SoundId::SE_PourSlimeEnd);
        engine::Task<> beat = engine::Delay(0.1f, ct);
        co_await beat;
        if (engine::RectTransform* complete = _progressComplete.Get()) {
            engine::Tween rise =
                engine::Tweens::AnchorPosY(*complete, CompleteMarkY, 0.6f).SetEase(engine::Ease::OutCubic);
            engine::Task<> risen = rise.AwaitCompletion(ct);
            co_await risen;
        }
        // Set before the button appears, because OnRewardGranted drops a grant that comes while
        // this is false.
        _claimOffered = true;
        if (engine::Button* b = _claimButton.Get()) SetShown(&b->GetGameObject(), true);
        engine::Task<> offer = engine::Delay(1.5f, ct);
        co_await offer;
        // Once the skin was paid for, the popup is up and passing it up is no longer offered.
        if (_claimOffered) {
            if (engine::Button* b = _noThanksButton.Get()) SetShown(&b->GetGameObject(), true);
        }
    }
    engine::CancellationTokenSource linked =
        engine::CancellationTokenSource::CreateLinkedTokenSource(ct, GetCancellationTokenOnDestroy());
    // The flag may be true already: if the ad was paid and the popup closed during the 1.5 second
    // delay above, this wait has nothing left to wait for.
    engine::Task<> decided = engine::WaitUntil([this] { return _isDecided; }, linked.Token());
    co_await decided;
    linked.Dispose();
    // Closes the offer once the player has decided, so that a late grant opens no popup over the
    // next pass or the fade-out.
    _claimOffered = false;
}

engine::Task<> UIResultRewardView::FadeOutAsync(engine::CancellationToken ct) {
    // SetProgress detached this effect from its parent, so neither the group's alpha nor switching
    // off this view's object reaches it. It has to be hidden by itself, and before the early
    // return.
    SetShown(_progressCompleteEffect2.Get(), false);
    if (_userData == nullptr || _userData->SkinData().RewardSequence() < 0) co_return;
    // The fade scales the alpha found at its start. From 1 it passes 0.875 at p = 0.5 and nears
    // 0.75, then the end callback drops it to 0, the reverse of the fade-in.
    const float a0 = Alpha();
    engine::Task<> fade = RunTimerAsync(
        0.1f, [this, a0](float p) { SetAlpha((1 - 0.25f * p) * a0); }, [this] { SetAlpha(0); }, ct);
    co_await fade;
}

// Turns a callback timer into something a coroutine can await by polling IsRunning. The polling
// lambda holds its own copy of the shared pointer, so the timer outlives each check.
engine::Task<> UIResultRewardView::RunTimerAsync(float seconds, std::function<void(float)> onProgress,
                                                 std::function<void()> onDone, engine::CancellationToken ct) {
    // The timer ends with this view; the wait with the caller's token or this view.
    std::shared_ptr<ProgressTimer> timer = ProgressTimer::Start(
        seconds, GetCancellationTokenOnDestroy(), std::move(onProgress), std::move(onDone), false);
    engine::CancellationTokenSource linked =
        engine::CancellationTokenSource::CreateLinkedTokenSource(ct, GetCancellationTokenOnDestroy());
    engine::Task<> wait = engine::WaitUntil([timer] { return !timer->IsRunning(); }, linked.Token());
    co_await wait;
    linked.Dispose();
}

// Icon and shadow get the same sprite and scale, so that the shadow covers the icon exactly. With
// a null sprite both keep what they had.
void UIResultRewardView::ShowIcon(const engine::Sprite* sprite) {
    for (engine::Image* image : {_rewardSkin.Get(), _rewardSkinShadow.Get()}) {
        if (image == nullptr) continue;
        if (sprite != nullptr) {
            image->SetSprite(sprite);
            // Back to the sprite's own size before scaling, so that the factor does not build up
            // from pass to pass. A sprite 280 high gets 560 / 280 = 2, on both axes, which keeps
            // its proportions; a height of 0 skips the division.
            image->SetNativeSize();
            const float height = sprite->GetRect().height;
            if (height > 0)
                ComponentExtensions::ScaleSizeDelta(image->GetRectTransform(), IconHeight / height);
        }
        // Needed even without a sprite, because OnRewardGranted disables both images when the
        // popup takes over.
        image->SetEnabled(true);
    }
}

void UIResultRewardView::SetProgress(int32_t percent) {
    if (engine::Text* text = _progressText.Get()) text->SetText(ProgressText(percent));
    // The shadow covers the part still missing: 30 percent leaves a fill of 0.7, and 100 leaves
    // none.
    if (engine::Image* shadow = _rewardSkinShadow.Get())
        shadow->SetFillAmount(1 - static_cast<float>(percent) / 100.0f);
    const bool complete = percent >= 100;
    // Set both ways, so the number that gives way to the mark at 100 returns when the next pass
    // starts lower.
    if (engine::Text* text = _progressText.Get()) SetShown(&text->GetGameObject(), !complete);
    if (engine::RectTransform* mark = _progressComplete.Get()) {
        if (complete) SetShown(&mark->GetGameObject(), true);
    }
    if (complete) SetShown(_progressCompleteEffect.Get(), true);
    if (!complete) return;
    engine::GameObject* effect = _progressCompleteEffect2.Get();
    if (effect == nullptr) return;
    SetShown(effect, true);
    effect->GetTransform().SetLocalScale(engine::Vector3(1, 1, 1));
    // Detached first and then placed in world space near the icon. Without a main camera it stays
    // where it was; without an icon the screen origin is used.
    effect->GetTransform().SetParent(nullptr);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::RectTransform* icon =
            _rewardSkin.Get() != nullptr ? &_rewardSkin.Get()->GetRectTransform() : nullptr;
        effect->GetTransform().SetPosition(
            ScreenToWorldPoint(*camera, RectTransformToScreenSpace(icon), 2.0f));
    }
}

// Each character goes through the digit format by itself and the suffix is added once: 45 becomes
// "4", then "5", then "45%".
std::string UIResultRewardView::ProgressText(int32_t percent) {
    std::string text;
    for (char digit : std::to_string(percent))
        text += engine::Format(kDigitFormat.Reveal(), std::string(1, digit));
    return text + kPercentSuffix.Reveal();
}

// From 20 to 85 at 0.5 the value is 52.5 and gives 52; from 20 to 87 it is 53.5 and gives 54.
// Progress past 1 gives the end value, so a late tick cannot overshoot.
int32_t UIResultRewardView::FillValueAt(int32_t start, int32_t end, float progress) {
    const double value =
        static_cast<double>(start) + static_cast<double>(std::clamp(progress, 0.0f, 1.0f)) *
                                         (static_cast<double>(end) - static_cast<double>(start));
    return static_cast<int32_t>(std::nearbyint(value)); // the default rounding: halves to even
}

// No camera takes part: x and y of the first world corner are used as screen coordinates as they
// stand, and z is dropped.
engine::Vector3 UIResultRewardView::RectTransformToScreenSpace(const engine::RectTransform* rect) {
    if (rect == nullptr) return engine::Vector3(0, 0, 0);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return engine::Vector3(corners[0].x, corners[0].y, 0);
}

// The depth comes from the distance, not from the screen point: SetProgress passes a point with z
// 0 and a distance of 2, which moves the result two units along the camera's view direction.
engine::Vector3 UIResultRewardView::ScreenToWorldPoint(const engine::Camera& camera,
                                                       engine::Vector3 screenPoint, float distance) {
    return camera.ScreenToWorldPoint(screenPoint) + camera.GetTransform().Forward() * distance;
}

void UIResultRewardView::OnClaimButtonClicked() {
    GameSound::Play(SoundId::SE_SelectReward);
    // Only asks for the ad. The offer and the buttons stay as they are until a grant arrives, so a
    // press that brings none leaves the player free to try again or decline.
    RequireNonNull(_rewardAdRequester, kRequester).RequestSkinClaimAd();
}

void UIResultRewardView::OnRewardGranted(RewardedAdPlacement placement) {
    if (placement != RewardedAdPlacement::SkinClaimResult || !_claimOffered) return;
    // Cleared first, so a second grant is ignored and PlayProgressAsync, if still in its delay,
    // does not bring up the no-thanks button. _isDecided is left alone: the pass goes on waiting
    // until the popup reports its end.
    _claimOffered = false;
    for (engine::Image* image : {_rewardSkin.Get(), _rewardSkinShadow.Get()})
        if (image != nullptr) image->SetEnabled(false);
    if (engine::RectTransform* complete = _progressComplete.Get())
        SetShown(&complete->GetGameObject(), false);
    if (engine::Button* b = _claimButton.Get()) SetShown(&b->GetGameObject(), false);
    if (engine::Button* b = _noThanksButton.Get()) SetShown(&b->GetGameObject(), false);
    if (ClaimPopupView* popup = _claimPopupView.Get()) popup->RunTask(popup->ShowAsync(_progressSkinName));
}

// Null is accepted, so callers can pass an optional field straight from its reference.
void UIResultRewardView::SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void UIResultRewardView::SetContinueEnabled(bool on) {
    if (engine::Button* b = _continueButton.Get()) b->SetEnabled(on);
}

void UIResultRewardView::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

// Without a group the view counts as fully opaque, matching SetAlpha, which then does nothing.
float UIResultRewardView::Alpha() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    return group != nullptr ? group->Alpha() : 1.0f;
}

} // namespace game
