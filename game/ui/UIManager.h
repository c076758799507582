#pragma once
// The stage's interface manager: owns every in-stage panel and popup, switches them with the
// stage phase, and is the one door between the interface and the game manager. The game
// manager calls the operations below and listens to the events; the panels report their
// buttons to this class, which decides whether that requests a rewarded ad, hides a popup,
// raises an event or opens another panel. It creates and owns the stage's rewarded-ad
// requester and hands it to the panels that request ads themselves.
//
// Every event exists from construction, so listeners can be added before Setup.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/data/WorldServiceMasters.h"
#include "game/save/TalentSection.h"
#include "game/ui/ReviewResult.h"

#include <cstdint>
#include <functional>

namespace game {

class UserData;
struct TreasureBoxReward;

class UIManager : public engine::Behaviour {
public:
    // Wires the panels; completes when the asynchronous panel set-ups have completed (the first
    // failure among them fails it).
    engine::Task<> Setup(UserData* userData, WorldMasterRow worldRow, engine::CancellationToken token);

    void OnEnterPowerupArea();
    void OnExitPowerupArea();
    void OpenBoostDialog(int32_t boostCount, float boostTime, float currentSize, float boostedSize);
    // Starts the treasure-box reward popup without waiting.
    void OpenTreasureBoxReward(const TreasureBoxReward& reward);
    void OnUpdatePlayerPosition(engine::Vector3 position);
    void SetupInterstitialAdReward(int32_t rewardAmount, std::function<void()> skip);
    void SetInterstitialAdCountdownText(int32_t count);

    // The result panel's next-stage and town buttons, passed on.
    engine::Event<UIManager>& OnClickNextStageButton() { return OnNextStageButtonEvent; }
    engine::Event<UIManager>& OnClickSlimeTownButton() { return OnSlimeTownButtonEvent; }

    engine::Event<UIManager, TalentKind, bool> OnLevelupEvent;
    engine::Event<UIManager, bool> OnClickedTreasureBoxRewardButtonEvent;
    engine::Event<UIManager, int32_t, int32_t> OnClickedCleanSweepButtonEvent;
    engine::Event<UIManager, int32_t, int32_t> OnStageClearRewardEvent;
    engine::Event<UIManager, ReviewResult> OnReviewFinishedEvent;
    engine::Event<UIManager> OnBoostDialogSuccessEvent;
    // The HUD's town-status button while the town's status list is not there to take it.
    engine::Event<UIManager> OnSTownStatusButtonEvent;

private:
    engine::Event<UIManager> OnNextStageButtonEvent;
    engine::Event<UIManager> OnSlimeTownButtonEvent;
};

} // namespace game
