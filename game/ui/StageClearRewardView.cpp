/*
 * Runs the reward view's arrow swing and turns a button press into an ad count index. SetFields
 * has to come first, because it measures the bar and creates the cancellation source whose token
 * Show hands to the swing. While the tween runs, its updates map the arrow's x to a multiplier and
 * then to an index, which is kept in the settings and shown in the texts. Publish stops the tween
 * and sends the index to the subscribers; it neither hides the view nor releases the pause, which
 * is left to Hide or OnDestroy.
 */
#include "game/ui/StageClearRewardView.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

constexpr auto kRateFormat = Hide("x{0}");
constexpr auto kGemFormat = Hide("{0}");

// Clamps instead of wrapping: a product of 3000000000 is shown as 2147483647.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string Number(int64_t value) {
    return engine::Format(kGemFormat.Reveal(), Saturate(value));
}

} // namespace

int32_t StageClearRewardSettings::SelectedAdGemCount() const {
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int32_t>(AdGemCounts.size())) return 0;
    return AdGemCounts[static_cast<std::size_t>(SelectedIndex)];
}

// Counts pieces, not gems, as GemUnit is not applied here. With GemCount 10, AdGemCounts {20, 30,
// 40, 50} and SelectedIndex 2 it gives 40 once IsAdWatched is set and 10 before.
int32_t StageClearRewardSettings::FinalGemCount() const {
    return IsAdWatched ? SelectedAdGemCount() : GemCount;
}

void StageClearRewardView::SetFields(const Fields& fields) {
    for (std::size_t i = 0; i < _texts.size(); ++i)
        _texts[i] = fields.texts[i];
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i] = fields.buttons[i];
    _arrowRoot = fields.arrowRoot;
    _arrow = fields.arrow;
    if (engine::Button* noThanks = _buttons[0].Get())
        noThanks->OnClick.Add(*this, [this] { Publish(StageClearRewardChoice::NoThanks); });
    if (engine::Button* ad = _buttons[1].Get())
        ad->OnClick.Add(*this, [this] { Publish(StageClearRewardChoice::Ad); });
    // Measured once: the tween's distance and the zone lookup both use this stored width, so a
    // later resize of the bar is not followed.
    if (engine::RectTransform* root = _arrowRoot.Get()) _rootWidth = root->GetRect().width;
    _swingCancel = std::make_unique<engine::CancellationTokenSource>();
    GetGameObject().SetActive(false);
}

void StageClearRewardView::Show(StageClearRewardSettings settings) {
    // One pause however often it is shown, so a second Show cannot leave one behind.
    if (!_pauseHeld) GameClock::SetPause(true);
    _pauseHeld = true;
    GetGameObject().SetActive(true);
    _settings = settings;
    // Both factors are widened first, so the product is exact in 64 bits and only Number cuts it
    // to the 32-bit range.
    SetText(StageClearRewardText::Gem,
            Number(static_cast<int64_t>(_settings.GemUnit) * static_cast<int64_t>(_settings.GemCount)));
    SetText(StageClearRewardText::NoThanksButton, LocalizedText::Get(TextKey::NoThanks));
    _swingStarted = true;
    RunTask(SwingArrowAsync(_swingCancel ? _swingCancel->Token() : engine::CancellationToken()));
}

void StageClearRewardView::Hide() {
    if (_pauseHeld) GameClock::SetPause(false);
    _pauseHeld = false;
    GetGameObject().SetActive(false);
}

void StageClearRewardView::SetText(StageClearRewardText slot, const std::string& text) {
    if (engine::Text* t = TextAt(slot)) t->SetText(text);
}

engine::Text* StageClearRewardView::TextAt(StageClearRewardText slot) const {
    // A negative slot value wraps to a huge index, so the single upper check rejects both ends.
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(slot));
    if (index >= _texts.size()) return nullptr;
    return _texts[index].Get();
}

int32_t StageClearRewardView::GetMultiplierAt(float x) const {
    const float ratio = x / _rootWidth;
    for (const Zone& zone : MultiplierZones) {
        if (zone.threshold >= ratio) return zone.multiplier;
    }
    return 1;
}

int32_t StageClearRewardView::GetAdCountIndex(int32_t multiplier) {
    for (const auto& [m, index] : AdCountIndexes) {
        if (m == multiplier) return index;
    }
    return -1;
}

engine::Task<> StageClearRewardView::SwingArrowAsync(engine::CancellationToken ct) {
    SetText(StageClearRewardText::AdButton, LocalizedText::Get(TextKey::Get));
    engine::RectTransform& arrow = engine::Deref(_arrow.Get(), "StageClearRewardView arrow");
    arrow.SetAnchoredPosition(engine::Vector2(0, arrow.AnchoredPosition().y));
    // Taken after the reset to x 0, so a leg starts at the bar's left end and covers exactly one
    // bar width.
    const engine::Vector3 to = arrow.LocalPosition() + engine::Vector3(_rootWidth, 0, 0);
    if (ct.IsCancellationRequested()) co_return;
    _swing = engine::Tweens::LocalMove(arrow, to, SwingLegSeconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .OnUpdate([this] { OnArrowMoved(); });
    // Endless: only the press (or the view's end) stops it, and cancelling kills it in place.
    engine::Task<> wait = _swing.AwaitCompletion(ct);
    co_await wait;
}

void StageClearRewardView::OnArrowMoved() {
    engine::RectTransform* arrow = _arrow.Get();
    if (arrow == nullptr) return;
    const int32_t m = GetMultiplierAt(arrow->AnchoredPosition().x);
    // The sound marks a change of zone, not a frame. The stored multiplier starts at 0, which no
    // zone yields, so the first update plays it too.
    if (m != _lastMultiplier) GameSound::Play(SoundId::SE_GEM_ROULETTE);
    _lastMultiplier = m;
    _settings.SelectedIndex = GetAdCountIndex(m);
    SetText(StageClearRewardText::AdGemRate, engine::Format(kRateFormat.Reveal(), m));
    // Past the right end no ad count is selected: the gem text keeps what it showed.
    if (_settings.SelectedIndex >= 0 &&
        _settings.SelectedIndex < static_cast<int32_t>(_settings.AdGemCounts.size()))
        SetText(StageClearRewardText::AdGem, Number(static_cast<int64_t>(_settings.SelectedAdGemCount()) *
                                                    static_cast<int64_t>(_settings.GemUnit)));
}

void StageClearRewardView::Publish(StageClearRewardChoice choice) {
    GameSound::Play(engine::At(ResultSounds, static_cast<std::size_t>(static_cast<int32_t>(choice))));
    if (_swingCancel) _swingCancel->Cancel();
    // Stopped here and now, so no arrow update can follow the published choice.
    _swing.Kill();
    if (choice == StageClearRewardChoice::Ad) {
        engine::RectTransform* arrow = _arrow.Get();
        // Without an arrow, x 0 stands for the bar's left end, which on a bar with a width is the
        // first x2 zone and so index 0.
        const float x = arrow != nullptr ? arrow->LocalPosition().x : 0.0f;
        _clicked.OnNext(GetAdCountIndex(GetMultiplierAt(x)));
    } else {
        _clicked.OnNext(-1);
    }
}

void StageClearRewardView::OnDestroy() {
    // A view torn down while open (the scene left) gives its pause back.
    if (_pauseHeld) GameClock::SetPause(false);
    _pauseHeld = false;
    _clicked.OnCompleted();
    if (_swingCancel) {
        _swingCancel->Cancel();
        _swingCancel->Dispose();
    }
}

} // namespace game
