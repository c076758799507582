#pragma once
// The stage result panel: after a clear it shows the gems won with the multiplier roulette,
// the skin gauge and the next-stage or town button.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/WorldServiceMasters.h"
#include "game/ui/ReviewResult.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

class RewardAdRequester;
class UserData;

class PanelResult : public engine::Behaviour {
public:
    engine::Task<> SetupAsync(UserData* userData, RewardAdRequester* requester, WorldMasterRow worldRow,
                              engine::CancellationToken token);
    engine::Task<> ShowResult(engine::CancellationToken token);

    // The stage-clear gem reward: item value and item count.
    engine::Event<PanelResult, int32_t, int32_t> OnStageClearRewardFinishedEvent;
    engine::Event<PanelResult, ReviewResult> OnReviewFinishedEvent;
    engine::Event<PanelResult> OnClickNextStageButton;
    engine::Event<PanelResult> OnClickSlimeTownButton;
};

// The panel's objects under parent (a full-screen rect of the stage canvas), inactive.
PanelResult* BuildPanelResult(engine::Transform& parent);

} // namespace game
