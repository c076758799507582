#pragma once
// The stage's interface manager: owns every in-stage panel and popup, switches them with the
// stage phase, and is the one door between the interface and the game manager. The game
// manager calls the operations below and listens to the events; the panels report their
// buttons to this class, which decides whether that requests a rewarded ad, hides a popup,
// raises an event or opens another panel. It creates and owns the stage's rewarded-ad
// requester and hands it to the panels that request ads themselves.
//
// Every event exists from construction, so listeners can be added before Setup. Every listener
// it adds, to the rewarded-ad state's events as to the panels', ends with this component.
//
// The town's status list and building-money explanation and the collection menu are not part
// of the stage yet: their buttons do nothing here, except the town-status button, which raises
// OnSTownStatusButtonEvent.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/WorldServiceMasters.h"
#include "game/save/TalentSection.h"
#include "game/ui/ReviewResult.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class BoostDialog;
class BoostGauge;
class CleanSweepDialogView;
class EnemyName;
class InterstitialAdReward;
class PanelConfig;
class PanelMain;
class PanelPowerup;
class PanelResult;
class PanelSkinShop;
class RewardAdRequester;
class RewardNotReadyView;
class ShowerUnlockPopup;
class TreasureBoxRewardView;
class UserData;
enum class BoostDialogButton : int32_t;
enum class CleanSweepDialogResult : int32_t;
enum class GamePhase : int32_t;
enum class RewardedAdPlacement : int32_t;
enum class RewardReceiveMode : int32_t;
struct CleanSweepDialogSettings;
struct TreasureBoxReward;

class UIManager : public engine::Behaviour {
public:
    UIManager();
    ~UIManager() override;

    // The scene's references; each may be missing (its steps are skipped).
    struct Fields {
        PanelMain* mainPanel = nullptr;
        PanelResult* resultPanel = nullptr;
        PanelPowerup* powerUpPanel = nullptr;
        PanelConfig* configPanel = nullptr;
        PanelSkinShop* skinShopPanel = nullptr;
        TreasureBoxRewardView* treasureBoxRewardView = nullptr;
        RewardNotReadyView* rewardNotReadyView = nullptr;
        CleanSweepDialogView* cleanSweepDialogView = nullptr;
        BoostDialog* boostDialog = nullptr;
        BoostGauge* boostGauge = nullptr;
        ShowerUnlockPopup* showerUnlockPopup = nullptr;
        EnemyName* enemyName = nullptr;
        InterstitialAdReward* interstitialAdReward = nullptr;
    };
    void SetFields(const Fields& fields);
    // The references still alive.
    Fields GetFields() const;

    // The offer of the stage-clear button: whether the dialog opens, and what it offers. No
    // clean-sweep row counts as dialog and clean-enough on; no usable world row as 10 x 20. A
    // reward text whose first two parts are not integers throws engine::FormatError.
    struct CleanSweepOffer {
        bool dialogEnabled = true;
        int32_t moneyUnit = 10;
        int32_t moneyCount = 20;
        bool cleanEnough = true;
    };
    static CleanSweepOffer ReadCleanSweepOffer(int32_t worldId, int32_t stageNo);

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
    // The HUD's stage-clear button.
    void OnClickCleanSweepButton();

    // Created by Setup; none before it and after the component is destroyed.
    RewardAdRequester* GetRewardAdRequester() const { return _rewardAdRequester.get(); }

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

protected:
    void OnDestroy() override;

private:
    void OnPhase(GamePhase phase);
    void OnLevelup(TalentKind kind, bool byMoney);
    void OnBoostDialogButton(BoostDialogButton button);
    void OnTreasureBoxReward(RewardedAdPlacement placement);
    void OnBoostReward(RewardedAdPlacement placement);
    void OnPopupReward(RewardedAdPlacement placement);
    void OnTreasureBoxClicked(RewardReceiveMode mode);
    void OnCleanSweepClicked(CleanSweepDialogResult result);
    engine::Task<> OpenTreasureBoxRewardAsync(TreasureBoxReward reward);

    engine::Event<UIManager> OnNextStageButtonEvent;
    engine::Event<UIManager> OnSlimeTownButtonEvent;

    engine::Ref<PanelMain> _mainPanel;
    engine::Ref<PanelResult> _resultPanel;
    engine::Ref<PanelPowerup> _powerUpPanel;
    engine::Ref<PanelConfig> _configPanel;
    engine::Ref<PanelSkinShop> _skinShopPanel;
    engine::Ref<TreasureBoxRewardView> _treasureBoxRewardView;
    engine::Ref<RewardNotReadyView> _rewardNotReadyView;
    engine::Ref<CleanSweepDialogView> _cleanSweepDialogView;
    engine::Ref<BoostDialog> _boostDialog;
    engine::Ref<BoostGauge> _boostGauge;
    engine::Ref<ShowerUnlockPopup> _showerUnlockPopup;
    engine::Ref<EnemyName> _enemyName;
    engine::Ref<InterstitialAdReward> _interstitialAdReward;
    UserData* _userData = nullptr;
    std::unique_ptr<RewardAdRequester> _rewardAdRequester;
};

} // namespace game
