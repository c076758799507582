/*
 * Runs the rate-us prompt as coroutines: the controller reads a settings row, then either goes
 * straight to the store's review flow or waits for the popup's answer. In the popup a star tap
 * just picks a rating; the rate and close buttons write _answer, and the wait in Review::ShowAsync
 * ends once that is no longer negative. The result then passes through the store step, the
 * observers, the saved rating and the log, in that order. Review::SetFields has to run before the
 * popup is shown, since it wires the stars and buttons.
 */
#include "game/ui/ReviewController.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/PlatformServices.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/RemoteDefaults.h"
#include "game/save/InstallData.h"
#include "game/save/UserData.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

#include <string>

namespace game {

namespace {
constexpr auto kPlaceholder = Hide("{0}");
constexpr auto kReviewFailed = Hide("ReviewController: the store's review flow failed: ");
} // namespace

void ReviewStar::SetFields(engine::Button* button, engine::GameObject* mask) {
    _button = button;
    _mask = mask;
    if (button != nullptr) {
        // The handler reads _onTap and _index at the time of the tap, so Setup may come after this
        // call; a tap before Setup does nothing.
        button->OnClick.Add(*this, [this] {
            if (_onTap) _onTap(_index);
        });
    }
}

void ReviewStar::Setup(int32_t index, std::function<void(int32_t)> onTap) {
    _index = index;
    _onTap = std::move(onTap);
}

void ReviewStar::SetMask(bool shown) {
    if (engine::GameObject* mask = _mask.Get()) mask->SetActive(shown);
}

bool ReviewStar::IsLit() const {
    const engine::GameObject* mask = _mask.Get();
    // A star without a mask counts as lit, because nothing can cover it.
    return mask == nullptr || !mask->ActiveSelf();
}

void Review::SetFields(const Fields& fields) {
    _rateUSButton = fields.rateUSButton;
    _closeButton = fields.closeButton;
    _rewardRoot = fields.rewardRoot;
    _titleText = fields.titleText;
    _messageText = fields.messageText;
    _buttonText = fields.buttonText;
    _stars.clear();
    for (std::size_t i = 0; i < fields.stars.size(); ++i) {
        // A null star still takes its slot, so a position in _stars stays equal to the index that
        // star reports.
        _stars.emplace_back(fields.stars[i]);
        if (ReviewStar* star = fields.stars[i])
            star->Setup(static_cast<int32_t>(i), [this](int32_t index) { OnStarTapped(index); });
    }
    if (engine::Button* rate = _rateUSButton.Get()) rate->OnClick.Add(*this, [this] { OnRateClicked(); });
    if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(*this, [this] { OnCloseClicked(); });
    GetGameObject().SetActive(false);
}

ReviewStar* Review::Star(std::size_t index) const {
    return index < _stars.size() ? _stars[index].Get() : nullptr;
}

engine::Task<ReviewResult> Review::ShowAsync(int32_t gemCount, engine::CancellationToken ct) {
    if (engine::Text* message = _messageText.Get()) {
        const std::string text =
            LocalizedText::Get(gemCount >= 1 ? TextKey::ReviewMessage1 : TextKey::ReviewMessage2);
        // The count goes where the text has a place for it; a text without one shows as it is.
        message->SetText(
            text.find(kPlaceholder.Reveal()) != std::string::npos ? FormatLocalized(text, gemCount) : text);
        if (engine::Text* title = _titleText.Get()) title->SetText(LocalizedText::Get(TextKey::ReviewTitle));
        if (engine::Text* label = _buttonText.Get())
            label->SetText(LocalizedText::Get(TextKey::ReviewButton));
    }
    GetGameObject().SetActive(true);
    // Rating stays blocked until OnStarTapped enables the button; the reset below also clears the
    // choice of an earlier showing.
    if (engine::Button* rate = _rateUSButton.Get()) rate->SetInteractable(false);
    for (const auto& star : _stars)
        if (ReviewStar* s = star.Get()) s->SetMask(true);
    _selectedStar = -1;
    // Has to be negative before the wait starts: an answer left from an earlier showing would end
    // it at once.
    _answer = -1;

    // The wait also ends when the popup is destroyed, not just when the caller cancels, so the
    // condition does not go on reading members of a destroyed object.
    engine::CancellationTokenSource linked =
        engine::CancellationTokenSource::CreateLinkedTokenSource(ct, GetCancellationTokenOnDestroy());
    engine::Task<> answered = engine::WaitUntil([this] { return _answer >= 0; }, linked.Token());
    co_await answered;
    linked.Dispose();
    GetGameObject().SetActive(false);
    // The gem count is returned even when the popup was closed, so a reader has to check Stars
    // before treating the gems as earned.
    co_return ReviewResult{_answer, gemCount};
}

void Review::OnStarTapped(int32_t index) {
    // A tap on index 2 uncovers stars 0 to 2 and masks 3 and 4. Tapping a lower star later masks
    // the higher ones again.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (ReviewStar* s = _stars[i].Get()) s->SetMask(static_cast<int32_t>(i) > index);
    _selectedStar = index;
    if (engine::Button* rate = _rateUSButton.Get()) rate->SetInteractable(true);
}

void Review::OnRateClicked() {
    if (_selectedStar < 0) return;
    // Indexes start at 0 and ratings at 1, so index 2 answers 3. That keeps 0 free to mean closed.
    _answer = _selectedStar + 1;
    GameSound::Play(SoundId::SE_SelectYes);
}

void Review::OnCloseClicked() {
    _answer = 0;
    GameSound::Play(SoundId::SE_SelectNo);
}

bool ReviewController::LeadsToStoreReview(const ReviewResult& result) {
    // With no gems, 4 stars lead to the store and 3 do not. With 5 gems a single star is enough,
    // but a close (0 stars) still is not.
    return result.Stars > 3 || (result.Stars >= 1 && result.Gems >= 1);
}

engine::Task<> ReviewController::RequestStoreReviewAsync(engine::CancellationToken ct) {
    // The store's own failure is not the player's: the prompt goes on to its next step.
    try {
        engine::Task<> review = framework::PlatformServices::RequestReviewAsync(ct);
        co_await review;
    } catch (const engine::platform::PlatformError& e) {
        engine::Debug::LogWarning(kReviewFailed.Reveal() + e.what());
    }
}

engine::Task<> ReviewController::ShowAsync(engine::CancellationToken ct) {
    const GameRemoteConfig* remote = AppServices::RemoteConfig();
    // Without a remote config the built-in default pattern is used.
    const int32_t pattern = remote != nullptr ? remote->ReviewSettingPattern()
                                              : static_cast<int32_t>(RemoteDefaults::ReviewSettingPattern);
    const MasterManager* masters = MasterManagerAccess::Get();
    const ReviewSettingMasterRow* row = masters != nullptr && masters->ReviewSetting() != nullptr
                                            ? masters->ReviewSetting()->GetRow(pattern - 1)
                                            : nullptr;
    // A missing row does not take this path: the popup is then shown with 0 gems.
    if (row != nullptr && !row->PopupEnable) {
        engine::Task<> store = RequestStoreReviewAsync(ct);
        co_await store;
        // Leaves without publishing a result, so observers of OnReviewFinished hear nothing and no
        // rating is saved.
        co_return;
    }
    const int32_t gems = row != nullptr ? row->GemReward : 0;
    Review& popup = engine::Deref(_review.Get(), "ReviewController review popup");
    engine::Task<ReviewResult> shown = popup.ShowAsync(gems, ct);
    const ReviewResult result = co_await shown;
    if (LeadsToStoreReview(result)) {
        engine::Task<> store = RequestStoreReviewAsync(ct);
        co_await store;
    }
    // Published after the store step has ended, whether that succeeded or failed with a
    // PlatformError.
    _finished.OnNext(result);
    if (result.Stars >= 1 && _userData != nullptr) {
        // Stored before the log call, which is handed the user data and not the rating itself.
        _userData->InstallData().SetReviewRating(result.Stars);
        if (EventLogManager* log = AdServices::GetEventLogManager()) log->LogReview(*_userData);
    }
    // Holds back the end of this coroutine, not the result, which observers already have. A close
    // or a rating without gems ends at once.
    if (result.Stars >= 1 && result.Gems >= 1) {
        engine::Task<> wait = engine::Delay(RewardedWaitSeconds, ct);
        co_await wait;
    }
}

} // namespace game
