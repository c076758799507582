#pragma once
// The last step of the stage result: the gauge toward the next reward skin. Every clear adds
// a random share to it; the view shows the skin's icon under a shadow that shrinks as the
// gauge fills and counts the percent up. At 100 it offers the skin for a rewarded ad or lets
// the player pass it up; below 100 it waits for a tap. Overflow past 100 carries into the
// next reward skin in a further pass. The skin itself is granted by the game manager when the
// ad pays; the view shows the claim popup.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ClaimPopupView;
class RewardAdRequester;
class UserData;
enum class RewardedAdPlacement : int32_t;

class UIResultRewardView final : public engine::Behaviour {
public:
    // The icon's height on the canvas, whatever the sprite's size.
    static constexpr float IconHeight = 560.0f;
    // Where the complete mark moves to.
    static constexpr float CompleteMarkY = 400.0f;

    struct Fields {
        engine::Image* rewardSkin = nullptr;
        engine::Image* rewardSkinShadow = nullptr;
        engine::Text* progressText = nullptr;
        engine::Text* adButtonText = nullptr;
        engine::Text* noThanksText = nullptr;
        engine::Text* tapToContinueText = nullptr;
        engine::RectTransform* progressComplete = nullptr;
        engine::GameObject* progressCompleteEffect = nullptr;
        engine::GameObject* progressCompleteEffect2 = nullptr;
        engine::Button* claimButton = nullptr;
        engine::Button* noThanksButton = nullptr;
        engine::GameObject* touchToContinue = nullptr;
        engine::Button* continueButton = nullptr;
        ClaimPopupView* claimPopupView = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
    };
    void SetFields(const Fields& fields);
    void SetClaimPopupView(ClaimPopupView* popup);

    void Setup(UserData* userData, RewardAdRequester* requester);
    // The whole reward sequence; ends after OnRewardEndEvent.
    engine::Task<> ShowRewardEventAsync(engine::CancellationToken ct);

    const std::string& ProgressSkinName() const { return _progressSkinName; }
    bool IsDecided() const { return _isDecided; }

    // The button presses and the popup's end.
    void OnClaimButtonClicked();
    void OnNoThanksClicked() { _isDecided = true; }
    void OnContinueClicked() { _isDecided = true; }
    void OnClaimPopupEnded() { _isDecided = true; }

    // The percent as the gauge shows it: the text, the shadow, the complete marks.
    void SetProgress(int32_t percent);
    // The text the progress shows for a percent.
    static std::string ProgressText(int32_t percent);
    // The value the fill shows at a tick: start + clamp(progress) x (end - start), halves to even.
    static int32_t FillValueAt(int32_t start, int32_t end, float progress);

    static engine::Vector3 RectTransformToScreenSpace(const engine::RectTransform* rect);
    static engine::Vector3 ScreenToWorldPoint(const engine::Camera& camera, engine::Vector3 screenPoint,
                                              float distance);

    engine::Event<UIResultRewardView> OnRewardEndEvent;

private:
    void OnRewardGranted(RewardedAdPlacement placement);
    engine::Task<> PlayProgressAsync(int32_t sequenceId, int32_t start, int32_t end,
                                     engine::CancellationToken ct);
    engine::Task<> FadeOutAsync(engine::CancellationToken ct);
    engine::Task<> RunTimerAsync(float seconds, std::function<void(float)> onProgress,
                                 std::function<void()> onDone, engine::CancellationToken ct);
    void ShowIcon(const engine::Sprite* sprite);
    void SetShown(engine::GameObject* object, bool shown);
    void SetContinueEnabled(bool on);
    void SetAlpha(float alpha);
    float Alpha() const;

    engine::Ref<engine::Image> _rewardSkin;
    engine::Ref<engine::Image> _rewardSkinShadow;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Text> _adButtonText;
    engine::Ref<engine::Text> _noThanksText;
    engine::Ref<engine::Text> _tapToContinueText;
    engine::Ref<engine::RectTransform> _progressComplete;
    engine::Ref<engine::GameObject> _progressCompleteEffect;
    engine::Ref<engine::GameObject> _progressCompleteEffect2;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _noThanksButton;
    engine::Ref<engine::GameObject> _touchToContinue;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<ClaimPopupView> _claimPopupView;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    UserData* _userData = nullptr;
    RewardAdRequester* _rewardAdRequester = nullptr;
    std::string _progressSkinName;
    std::shared_ptr<const engine::Sprite> _skinSprite;
    bool _isDecided = false;
    // The skin is on offer for the ad: a reward for the claim counts only then.
    bool _claimOffered = false;
    bool _bound = false;
};

} // namespace game
