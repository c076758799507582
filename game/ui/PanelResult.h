#pragma once
// The stage result panel: after a clear it runs the celebration in a fixed order (the clear
// effect, the world-clear show when the stage finished its world, the rate-us prompt, the
// gems won with the multiplier roulette, the skin gauge) and ends by showing exactly one exit
// button: the next stage while the player stays in the world, the town when it is finished.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/WorldServiceMasters.h"
#include "game/ui/ReviewResult.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

class ClaimPopupView;
class ReviewController;
class RewardAdRequester;
class StageClearRewardView;
class UIResultRewardView;
class UserData;
enum class RewardedAdPlacement : int32_t;

class PanelResult : public engine::Behaviour {
public:
    // The gems of a world row without a usable ClearRewardGem.
    static constexpr int32_t DefaultGemUnit = 2;
    static constexpr int32_t DefaultGemCount = 10;
    // Per gem piece, the time the gem drop is given before the skin gauge.
    static constexpr float GemDropSecondsPerPiece = 0.03f;

    struct Fields {
        engine::Button* nextStageButton = nullptr;
        engine::Button* sTownButton = nullptr;
        engine::Text* toSTownButtonText = nullptr;
        UIResultRewardView* resultRewardView = nullptr;
        StageClearRewardView* stageClearReward = nullptr;
        engine::GameObject* stageClearObject = nullptr;
        engine::GameObject* worldClearObject = nullptr;
        ReviewController* reviewController = nullptr;
    };
    void SetFields(const Fields& fields);

    engine::Task<> SetupAsync(UserData* userData, RewardAdRequester* requester, WorldMasterRow worldRow,
                              engine::CancellationToken token);
    engine::Task<> ShowResult(engine::CancellationToken token);

    // Gem unit and gem count of a ClearRewardGem text; the defaults when it holds fewer than two
    // numbers or one that does not parse.
    static std::pair<int32_t, int32_t> ParseClearRewardGem(const std::string& text);

    // The gem view's choice: an ad count index asks for the ad, -1 takes the base gems.
    void OnStageClearRewardClicked(int32_t index);
    void OnRewardGranted(RewardedAdPlacement placement);
    void OnRewardViewEnded();

    engine::Button* NextStageButton() const { return _nextStageButton.Get(); }
    engine::Button* STownButton() const { return _sTownButton.Get(); }
    StageClearRewardView* StageClearReward() const { return _stageClearReward.Get(); }
    UIResultRewardView* ResultRewardView() const { return _resultRewardView.Get(); }
    ReviewController* Review() const { return _reviewController.Get(); }
    engine::GameObject* StageClearObject() const { return _stageClearObject.Get(); }
    engine::GameObject* WorldClearObject() const { return _worldClearObject.Get(); }

    // The stage-clear gem reward: item value and item count.
    engine::Event<PanelResult, int32_t, int32_t> OnStageClearRewardFinishedEvent;
    engine::Event<PanelResult, ReviewResult> OnReviewFinishedEvent;
    engine::Event<PanelResult> OnClickNextStageButton;
    engine::Event<PanelResult> OnClickSlimeTownButton;

private:
    engine::Task<> PlayEffectAsync(std::string address, engine::CancellationToken ct);
    void RelayReviewResult(const ReviewResult& result);
    bool IsStageClearRewardOpen() const;

    engine::Ref<engine::Button> _nextStageButton;
    engine::Ref<engine::Button> _sTownButton;
    engine::Ref<engine::Text> _toSTownButtonText;
    engine::Ref<UIResultRewardView> _resultRewardView;
    engine::Ref<StageClearRewardView> _stageClearReward;
    engine::Ref<engine::GameObject> _stageClearObject;
    engine::Ref<engine::GameObject> _worldClearObject;
    engine::Ref<ReviewController> _reviewController;

    UserData* _userData = nullptr;
    RewardAdRequester* _rewardAdRequester = nullptr;
    WorldMasterRow _worldRow;
    // The gem reward has been reported for this result; a late ad reward pays nothing more.
    bool _gemRewardReported = false;
};

// Registers the panel's effects under their addresses; done by BuildPanelResult too.
void RegisterPanelResultTemplates();

// The panel's objects under parent (a full-screen rect of the stage canvas), inactive.
PanelResult* BuildPanelResult(engine::Transform& parent);

} // namespace game
