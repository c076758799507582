#pragma once
// The rate-us prompt after a stage clear. The controller either hands straight over to the
// store's in-app review flow or shows the game's own popup (five stars, a rate button and a
// close button, optionally promising gems); a high enough answer then opens the store's flow
// too. The answer is published for the game manager (which pays the gems), saved as the
// player's rating and logged. The popup does not pause the game clock.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "game/ui/ReviewResult.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class UserData;

// One star of the popup: a button, and a mask shown while the star is not lit.
class ReviewStar final : public engine::Behaviour {
public:
    void SetFields(engine::Button* button, engine::GameObject* mask);
    void Setup(int32_t index, std::function<void(int32_t)> onTap);
    void SetMask(bool shown);
    bool IsLit() const;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _mask;
    int32_t _index = 0;
    std::function<void(int32_t)> _onTap;
};

class Review final : public engine::Behaviour {
public:
    struct Fields {
        engine::Button* rateUSButton = nullptr;
        engine::Button* closeButton = nullptr;
        engine::GameObject* rewardRoot = nullptr;
        std::vector<ReviewStar*> stars;
        engine::Text* titleText = nullptr;
        engine::Text* messageText = nullptr;
        engine::Text* buttonText = nullptr;
    };
    // The popup's creation: numbers the stars, binds the buttons and hides the popup.
    void SetFields(const Fields& fields);

    // Shows the popup until the player rates or closes it; the rating is 0 when closed.
    engine::Task<ReviewResult> ShowAsync(int32_t gemCount, engine::CancellationToken ct);

    void OnStarTapped(int32_t index);
    void OnRateClicked();
    void OnCloseClicked();
    int32_t SelectedStar() const { return _selectedStar; }
    int32_t Answer() const { return _answer; }
    engine::Button* RateButton() const { return _rateUSButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }
    ReviewStar* Star(std::size_t index) const;
    std::size_t StarCount() const { return _stars.size(); }

private:
    engine::Ref<engine::Button> _rateUSButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::GameObject> _rewardRoot;
    std::vector<engine::Ref<ReviewStar>> _stars;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _messageText;
    engine::Ref<engine::Text> _buttonText;
    int32_t _selectedStar = -1;
    int32_t _answer = -1;
};

class ReviewController final : public engine::Behaviour {
public:
    // How long a rewarded rating waits before the result goes on.
    static constexpr float RewardedWaitSeconds = 3.0f;

    void SetReview(Review* review) { _review = review; }
    Review* GetReview() const { return _review.Get(); }
    void Setup(UserData* userData) { _userData = userData; }
    engine::Task<> ShowAsync(engine::CancellationToken ct);
    engine::Observable<ReviewResult>& OnReviewFinished() { return _finished; }

    // Whether an answer opens the store's review flow: 4 or 5 stars, or any rating with gems.
    static bool LeadsToStoreReview(const ReviewResult& result);

protected:
    void OnDestroy() override { _finished.OnCompleted(); }

private:
    static engine::Task<> RequestStoreReviewAsync(engine::CancellationToken ct);

    engine::Ref<Review> _review;
    engine::Subject<ReviewResult> _finished;
    UserData* _userData = nullptr;
};

} // namespace game
