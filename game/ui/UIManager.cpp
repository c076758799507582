/*
 * Wires the stage's panels and popups to the user data, the ad requester and the outgoing events,
 * then reacts to what they report. SetFields has to run before Setup, which reads the references
 * to attach its listeners; OnPhase then shows and hides panels as the stage advances. A popup
 * choice paid by an ad takes two steps: a button handler asks _rewardAdRequester for the ad, and a
 * later RewardGranted reaches the handler for that placement, which passes on the result and hides
 * the popup. OnDestroy ends the requester, after which the handlers' checks skip further ad
 * requests.
 */
#include "game/ui/UIManager.h"

#include "engine/async/Task.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/RemoteDefaults.h"
#include "game/save/BoostData.h"
#include "game/save/RewardAdState.h"
#include "game/save/StageEnums.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/InterstitialAdTimer.h"
#include "game/services/RewardAdRequester.h"
#include "game/stage/TreasureBoxReward.h"
#include "game/stage/TreasureBoxRewardView.h"
#include "game/ui/BoostDialog.h"
#include "game/ui/CleanSweepDialogView.h"
#include "game/ui/PanelConfig.h"
#include "game/ui/PanelMain.h"
#include "game/ui/PanelPowerup.h"
#include "game/ui/PanelResult.h"
#include "game/ui/PanelSkinShop.h"
#include "game/ui/PowerupButton.h"
#include "game/ui/ScreenFollowers.h"
#include "game/ui/ShowerUnlockPopup.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace game {

namespace {

// Logged by Setup for each power-up button aimed at CleanCapacity; the button itself is left as it
// is.
constexpr auto kCapacityButton =
    game::Hide("The power-up panel has a clean-capacity button: its ad level-up pays nothing");

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// RewardAdRequester, and std::unique_ptr needs the complete type to delete it.
UIManager::UIManager() = default;
UIManager::~UIManager() = default;

// Stores references without attaching anything. A panel set after Setup gets no listeners,
// although handlers that look up their reference on each call will use it.
void UIManager::SetFields(const Fields& fields) {
    _mainPanel = fields.mainPanel;
    _resultPanel = fields.resultPanel;
    _powerUpPanel = fields.powerUpPanel;
    _configPanel = fields.configPanel;
    _skinShopPanel = fields.skinShopPanel;
    _treasureBoxRewardView = fields.treasureBoxRewardView;
    _rewardNotReadyView = fields.rewardNotReadyView;
    _cleanSweepDialogView = fields.cleanSweepDialogView;
    _boostDialog = fields.boostDialog;
    _boostGauge = fields.boostGauge;
    _showerUnlockPopup = fields.showerUnlockPopup;
    _enemyName = fields.enemyName;
    _interstitialAdReward = fields.interstitialAdReward;
}

UIManager::Fields UIManager::GetFields() const {
    Fields f;
    f.mainPanel = _mainPanel.Get();
    f.resultPanel = _resultPanel.Get();
    f.powerUpPanel = _powerUpPanel.Get();
    f.configPanel = _configPanel.Get();
    f.skinShopPanel = _skinShopPanel.Get();
    f.treasureBoxRewardView = _treasureBoxRewardView.Get();
    f.rewardNotReadyView = _rewardNotReadyView.Get();
    f.cleanSweepDialogView = _cleanSweepDialogView.Get();
    f.boostDialog = _boostDialog.Get();
    f.boostGauge = _boostGauge.Get();
    f.showerUnlockPopup = _showerUnlockPopup.Get();
    f.enemyName = _enemyName.Get();
    f.interstitialAdReward = _interstitialAdReward.Get();
    return f;
}

// The numbered steps build on each other: the requester must exist before the result and skin shop
// panels receive it. worldRow is taken by value, so the coroutine keeps its own copy across the
// await.
engine::Task<> UIManager::Setup(UserData* userData, WorldMasterRow worldRow,
                                engine::CancellationToken token) {
    static constexpr auto kNoUserData = game::Hide("The stage interface's user data");
    UserData& data = engine::Deref(userData, kNoUserData.Reveal());
    // 1-2: the user data and the stage's requester.
    _userData = &data;
    // On a repeated Setup the old requester is disposed before a new one takes its place and is
    // bound to the ad state.
    if (_rewardAdRequester) _rewardAdRequester->Dispose();
    _rewardAdRequester = std::make_unique<RewardAdRequester>();
    _rewardAdRequester->Bind(data.RewardAdState());

    // 3: the ad state's events; every listener ends with this component.
    RewardAdState& ads = data.RewardAdState();
    ads.AdNotReady.Add(*this, [this] {
        if (RewardNotReadyView* view = _rewardNotReadyView.Get()) view->Show();
    });
    // RewardGranted reports all placements through one event, so each handler returns at once for
    // placements that are not its own. The three handlers cover different placements, so a grant
    // is acted on by at most one of them.
    ads.RewardGranted.Add(*this, [this](RewardedAdPlacement p) { OnTreasureBoxReward(p); });
    ads.RewardGranted.Add(*this, [this](RewardedAdPlacement p) { OnBoostReward(p); });

    // 4: the HUD and its buttons.
    if (PanelMain* main = _mainPanel.Get()) {
        // The HUD stays off until OnPhase hears Playing.
        main->GetGameObject().SetActive(false);
        main->Setup(data);
        main->OnConfigButtonClicked.Add(*this, [this] {
            if (PanelConfig* config = _configPanel.Get()) config->Show();
        });
        main->OnSkinShopButtonClicked.Add(*this, [this] {
            if (PanelSkinShop* shop = _skinShopPanel.Get()) shop->Show();
        });
        // The collection menu is not part of the stage yet: its button opens nothing.
        main->OnClickCleanSweepButtonEven.Add(*this, [this] { OnClickCleanSweepButton(); });
        // The town's status list is not either: the game manager hears the button instead.
        main->OnSTownStatusButtonClicked.Add(*this, [this] { OnSTownStatusButtonEvent.Invoke(); });
    }

    // 5: the power-up panel; its conversion button would open the town's building-money
    // explanation, which the stage does not have yet.
    if (PanelPowerup* powerup = _powerUpPanel.Get()) {
        powerup->GetGameObject().SetActive(false);
        powerup->Setup(data);
        powerup->OnLevelupEvent.Add(*this,
                                    [this](TalentKind kind, bool byMoney) { OnLevelup(kind, byMoney); });
        for (const engine::Ref<PowerupButton>& button : powerup->Buttons()) {
            if (button.Get() != nullptr && button.Get()->targetTalent() == TalentKind::CleanCapacity)
                engine::Debug::LogError(kCapacityButton.Reveal(), this);
        }
    }

    // 6: the settings.
    if (PanelConfig* config = _configPanel.Get()) {
        config->Setup(data.ConfigData());
        config->GetGameObject().SetActive(false);
    }

    // 7: the phase and the area notices.
    StageProgressData& progress = data.StageProgressData();
    // Without a phase source nothing here calls OnPhase, and the HUD stays hidden as step 4 left
    // it.
    if (auto* phase = progress.Phase()) phase->Subscribe(*this, [this](const GamePhase& p) { OnPhase(p); });
    if (auto* areas = progress.AreaEvents()) {
        areas->Subscribe(*this, [this](const AreaEvent& e) {
            // Other kinds of area notice are ignored; only standing on the area opens the unlock
            // popup, for the area kind named in the event.
            if (e.Kind != AreaEventKind::OnTheArea) return;
            if (ShowerUnlockPopup* popup = _showerUnlockPopup.Get()) popup->Show(e.AreaKind);
        });
    }

    // 8: the treasure-box and clean-sweep popups' buttons.
    if (TreasureBoxRewardView* box = _treasureBoxRewardView.Get())
        box->OnClicked().Subscribe(*this, [this](const RewardReceiveMode& m) { OnTreasureBoxClicked(m); });
    if (CleanSweepDialogView* sweep = _cleanSweepDialogView.Get())
        sweep->OnClicked().Subscribe(*this,
                                     [this](const CleanSweepDialogResult& r) { OnCleanSweepClicked(r); });

    // 9: the popups paid by an ad.
    ads.RewardGranted.Add(*this, [this](RewardedAdPlacement p) { OnPopupReward(p); });

    // 10: the result panel's events passed on, and the boost dialog.
    if (PanelResult* result = _resultPanel.Get()) {
        // The result panel's events are raised again as this component's own, so listeners outside
        // need no reference to the panel and can attach before it is wired.
        result->OnStageClearRewardFinishedEvent.Add(
            *this, [this](int32_t unit, int32_t count) { OnStageClearRewardEvent.Invoke(unit, count); });
        result->OnReviewFinishedEvent.Add(*this, [this](ReviewResult r) { OnReviewFinishedEvent.Invoke(r); });
        result->OnClickNextStageButton.Add(*this, [this] { OnNextStageButtonEvent.Invoke(); });
        result->OnClickSlimeTownButton.Add(*this, [this] { OnSlimeTownButtonEvent.Invoke(); });
    }
    if (BoostDialog* boost = _boostDialog.Get())
        boost->OnButtonClicked().Subscribe(*this,
                                           [this](const BoostDialogButton& b) { OnBoostDialogButton(b); });

    // 11: the followers and the shower unlock's ad button.
    if (BoostGauge* gauge = _boostGauge.Get()) gauge->Setup(data);
    if (EnemyName* name = _enemyName.Get()) name->Setup(data);
    if (ShowerUnlockPopup* popup = _showerUnlockPopup.Get()) {
        // The requester is looked up at the click instead of being captured, so a click after it
        // was released does nothing.
        popup->OnAdButtonClicked.Add(*this, [this] {
            if (_rewardAdRequester) _rewardAdRequester->RequestShowerUnlockAd();
        });
    }

    // 12: the asynchronous set-ups, all started before any is awaited. The collection menu
    // and the town's status list are not part of the stage yet.
    std::vector<engine::Task<>> setups;
    // Both panels borrow the raw requester pointer. It stays valid until OnDestroy or another
    // Setup replaces the requester, so they must not use it beyond that.
    if (PanelResult* result = _resultPanel.Get())
        setups.push_back(result->SetupAsync(&data, _rewardAdRequester.get(), worldRow, token));
    if (PanelSkinShop* shop = _skinShopPanel.Get())
        setups.push_back(shop->SetupAsync(&data, _rewardAdRequester.get()));
    engine::Task<> all = engine::WhenAll(std::move(setups));
    co_await all;
}

// Switches the panels for a new phase. While a movie is being captured, the clean-sweep and
// stage-clear phases change nothing, so no result panel appears and open panels stay as they are.
void UIManager::OnPhase(GamePhase phase) {
    const bool capturing = AdServices::IsMovieCapturing();
    PanelMain* main = _mainPanel.Get();
    switch (phase) {
    case GamePhase::Initializing:
        return;
    case GamePhase::Playing:
        if (main != nullptr) {
            main->GetGameObject().SetActive(true);
            // During a capture the HUD is active but fully transparent, so its object keeps
            // running unseen.
            main->SetCanvasGroupAlpha(capturing ? 0.0f : 1.0f);
        }
        return;
    case GamePhase::CleanSweep:
    case GamePhase::AdCleanSweep:
        if (capturing) return;
        if (PanelPowerup* powerup = _powerUpPanel.Get()) powerup->Close(false);
        // A clean sweep takes away only the stage-clear button and leaves the HUD up, whereas
        // StageClear below hides the whole HUD.
        if (main != nullptr) main->HideStageClearButton();
        if (PanelSkinShop* shop = _skinShopPanel.Get()) shop->GetGameObject().SetActive(false);
        return;
    case GamePhase::StageClear:
        if (capturing) return;
        if (PanelPowerup* powerup = _powerUpPanel.Get()) powerup->Close(false);
        if (main != nullptr) main->GetGameObject().SetActive(false);
        if (PanelSkinShop* shop = _skinShopPanel.Get()) shop->GetGameObject().SetActive(false);
        if (PanelResult* result = _resultPanel.Get()) {
            // The panel's object is switched on before ShowResult starts. The task is not awaited
            // here; it gets this component's destroy token so that it can end with it.
            result->GetGameObject().SetActive(true);
            RunTask(result->ShowResult(GetCancellationTokenOnDestroy()));
        }
        return;
    }
}

// Combines the remote setting, the clean-sweep table and the world table, starting from the
// defaults in CleanSweepOffer and overwriting what it finds. Being static, it needs no Setup.
UIManager::CleanSweepOffer UIManager::ReadCleanSweepOffer(int32_t worldId, int32_t stageNo) {
    CleanSweepOffer offer;
    const GameRemoteConfig* remote = AppServices::RemoteConfig();
    const int32_t settingId = remote != nullptr ? remote->CleanSweepSettingId()
                                                : static_cast<int32_t>(RemoteDefaults::CleanSweepSettingId);
    const MasterManager* masters = MasterManagerAccess::Get();
    // Setting ids count from 1 and rows from 0, so id 1 reads row 0. The subtraction is done in 64
    // bits and clamped, because taking 1 from the smallest int32_t would overflow.
    const CleanSweepSettingMasterRow* row = nullptr;
    // A setting past the table (or 0 and below) selects no row: the table logs the position.
    if (masters != nullptr && masters->CleanSweepSetting() != nullptr)
        row = masters->CleanSweepSetting()->GetRow(static_cast<int32_t>(
            std::max<int64_t>(static_cast<int64_t>(settingId) - 1, std::numeric_limits<int32_t>::min())));
    // A disabled dialog ends the read with 0 x 0, so the world row's reward is not consulted.
    if (row != nullptr && !row->DialogEnable) {
        offer.dialogEnabled = false;
        offer.moneyUnit = 0;
        offer.moneyCount = 0;
        return offer;
    }
    offer.cleanEnough = row != nullptr ? row->CleanEnoughEnable : true;
    if (masters == nullptr || masters->World() == nullptr) return offer;
    // The first row matching both world and stage decides; the break below ends the search even
    // when its text is too short to use.
    for (const WorldMasterRow& world : masters->World()->Rows()) {
        if (world.WorldId != worldId || world.StageNo != stageNo) continue;
        const std::vector<std::string> parts = engine::Split(world.CleanSweepRewardMoney, ',');
        // "5,30" gives unit 5 and count 30, and further parts are ignored. With fewer than two
        // parts, such as "30", the default 10 x 20 stays.
        if (parts.size() >= 2) {
            const int32_t unit = engine::ParseInt(parts[0]);
            const int32_t count = engine::ParseInt(parts[1]);
            offer.moneyUnit = unit;
            offer.moneyCount = count;
        }
        break;
    }
    return offer;
}

// Opens the clean-sweep dialog with the current stage's offer. Before Setup there is no user data
// and the tap is ignored.
void UIManager::OnClickCleanSweepButton() {
    if (_userData == nullptr) return;
    const StageProgressData& progress = _userData->StageProgressData();
    CleanSweepOffer offer;
    try {
        offer = ReadCleanSweepOffer(progress.WorldId(), progress.StageNo());
    } catch (const engine::Exception& e) {
        // Broken master data: the tap ends here and opens nothing.
        engine::Debug::LogException(e, this);
        return;
    }
    // With the dialog switched off the event goes out at once with no money, the same event that a
    // watched clean-sweep ad raises with the dialog's amounts.
    if (!offer.dialogEnabled) {
        OnClickedCleanSweepButtonEvent.Invoke(0, 0);
        return;
    }
    CleanSweepDialogView* dialog = _cleanSweepDialogView.Get();
    if (dialog == nullptr) return;
    GameSound::Play(SoundId::SE_SelectReward, false, SoundChannel::SE);
    CleanSweepDialogSettings settings;
    settings.MoneyUnit = offer.moneyUnit;
    settings.MoneyCount = offer.moneyCount;
    settings.CleanEnough = offer.cleanEnough;
    // Not awaited: the player's choice comes back through OnCleanSweepClicked, which Setup
    // attached to the dialog.
    RunTask(dialog->RunAsync(settings));
}

// A level-up bought with money is passed straight on. The ad way only asks for the ad, and not
// during a movie capture; this class raises OnLevelupEvent with true alone.
void UIManager::OnLevelup(TalentKind kind, bool byMoney) {
    if (byMoney) {
        OnLevelupEvent.Invoke(kind, true);
        return;
    }
    if (AdServices::IsMovieCapturing()) return;
    if (_rewardAdRequester) _rewardAdRequester->RequestTalentLevelUpAd(static_cast<int32_t>(kind));
}

void UIManager::OnBoostDialogButton(BoostDialogButton button) {
    BoostDialog* dialog = _boostDialog.Get();
    switch (button) {
    case BoostDialogButton::Get:
        // Hidden before the event, so a listener that opens the dialog again leaves it open.
        if (dialog != nullptr) dialog->Hide();
        OnBoostDialogSuccessEvent.Invoke();
        return;
    case BoostDialogButton::AdGet:
        // The dialog stays open while the ad plays.
        if (_rewardAdRequester) _rewardAdRequester->RequestBoostAd();
        return;
    case BoostDialogButton::Close:
        GameSound::Play(SoundId::SE_SelectNo, false, SoundChannel::SE);
        if (dialog != nullptr) dialog->Hide();
        // Only the Close button reports a cancel to the boost data; the other two ways lead to
        // OnBoostDialogSuccessEvent, the ad one through OnBoostReward.
        if (_userData != nullptr) _userData->BoostData().PublishCancel();
        return;
    }
}

// Second half of the ad claim begun in OnTreasureBoxClicked. The event carries true for a claim
// paid by an ad and false for one without.
void UIManager::OnTreasureBoxReward(RewardedAdPlacement placement) {
    if (placement != RewardedAdPlacement::TreasureBox) return;
    OnClickedTreasureBoxRewardButtonEvent.Invoke(true);
    if (TreasureBoxRewardView* view = _treasureBoxRewardView.Get()) view->Hide();
}

void UIManager::OnBoostReward(RewardedAdPlacement placement) {
    if (placement != RewardedAdPlacement::Boost) return;
    OnBoostDialogSuccessEvent.Invoke();
    if (BoostDialog* dialog = _boostDialog.Get()) dialog->Hide();
}

void UIManager::OnPopupReward(RewardedAdPlacement placement) {
    if (placement == RewardedAdPlacement::ShowerUnlock) {
        // The unlock is reported to the progress data even when the popup is missing, since the ad
        // has already been granted.
        if (_userData != nullptr) _userData->StageProgressData().NotifyShowerUnlocked();
        if (ShowerUnlockPopup* popup = _showerUnlockPopup.Get()) popup->Hide();
        return;
    }
    if (placement != RewardedAdPlacement::CleanSweep) return;
    CleanSweepDialogView* dialog = _cleanSweepDialogView.Get();
    // The amounts are read before the event and before Hide, while the dialog still holds the
    // offer it was opened with. Without a dialog the event still goes out, with 0 x 0.
    const int32_t unit = dialog != nullptr ? dialog->MoneyUnit() : 0;
    const int32_t count = dialog != nullptr ? dialog->MoneyCount() : 0;
    OnClickedCleanSweepButtonEvent.Invoke(unit, count);
    // The reference is asked again because a listener of the event may have destroyed the dialog
    // in the meantime.
    if (CleanSweepDialogView* d = _cleanSweepDialogView.Get()) d->Hide();
    if (PanelMain* main = _mainPanel.Get()) main->HideStageClearButton();
}

// Choosing the ad leaves the view open until the reward is granted, so an ad that pays nothing
// does not lose the box. Any other mode claims and closes at once.
void UIManager::OnTreasureBoxClicked(RewardReceiveMode mode) {
    if (mode == RewardReceiveMode::Ad) {
        if (_rewardAdRequester) _rewardAdRequester->RequestTreasureBoxAd();
        return;
    }
    OnClickedTreasureBoxRewardButtonEvent.Invoke(false);
    if (TreasureBoxRewardView* view = _treasureBoxRewardView.Get()) view->Hide();
}

// Any answer but the ad just closes the dialog; no event is raised, so nobody hears of a sweep.
void UIManager::OnCleanSweepClicked(CleanSweepDialogResult result) {
    if (result == CleanSweepDialogResult::Ad) {
        if (_rewardAdRequester) _rewardAdRequester->RequestCleanSweepAd();
        return;
    }
    if (CleanSweepDialogView* dialog = _cleanSweepDialogView.Get()) dialog->Hide();
}

void UIManager::OnEnterPowerupArea() {
    if (PanelPowerup* powerup = _powerUpPanel.Get()) powerup->Open();
}

void UIManager::OnExitPowerupArea() {
    if (PanelPowerup* powerup = _powerUpPanel.Get()) powerup->Close(false);
}

void UIManager::OpenBoostDialog(int32_t boostCount, float boostTime, float currentSize, float boostedSize) {
    if (BoostDialog* dialog = _boostDialog.Get())
        dialog->Show(boostCount, boostTime, currentSize, boostedSize);
}

void UIManager::OpenTreasureBoxReward(const TreasureBoxReward& reward) {
    RunTask(OpenTreasureBoxRewardAsync(reward));
}

// The reward is taken by value because the caller's reference may be gone before the popup
// finishes; the copy lives in the coroutine.
engine::Task<> UIManager::OpenTreasureBoxRewardAsync(TreasureBoxReward reward) {
    static constexpr auto kNoView = game::Hide("The treasure-box reward view");
    // The view is required here, unlike in the other handlers, which skip a missing one.
    TreasureBoxRewardView& view = engine::Deref(_treasureBoxRewardView.Get(), kNoView.Reveal());
    // Holds both money totals, without and with the ad, so the view can offer the two side by
    // side. The local lives in the coroutine until RunAsync has finished.
    const TreasureBoxRewardViewData data =
        TreasureBoxRewardViewData::ForStage(reward.BoxKind, reward.Money.Total(), reward.MoneyWithAd.Total(),
                                            reward.Gem.Total(), reward.CollectionId);
    engine::Task<> run = view.RunAsync(data);
    co_await run;
}

void UIManager::OnUpdatePlayerPosition(engine::Vector3 position) {
    if (PanelMain* main = _mainPanel.Get()) main->OnUpdatePlayerPosition(position);
}

// Needs Setup to have run, as it passes on the user data. When that or the reward object is
// missing, skip is dropped without being called.
void UIManager::SetupInterstitialAdReward(int32_t rewardAmount, std::function<void()> skip) {
    InterstitialAdReward* reward = _interstitialAdReward.Get();
    if (reward == nullptr || _userData == nullptr) return;
    reward->Setup(*_userData, rewardAmount, std::move(skip));
}

// The HUD's countdown is updated whenever the HUD exists; the reward object follows only while the
// remote switch is on, and without a HUD neither is touched.
void UIManager::SetInterstitialAdCountdownText(int32_t count) {
    PanelMain* main = _mainPanel.Get();
    if (main == nullptr) return;
    main->SetInterstitialAdCountdownText(count);
    InterstitialAdReward* reward = _interstitialAdReward.Get();
    if (reward == nullptr || !GameRemoteConfig::InterstitialCountdownSwitch(AppServices::RemoteConfig()))
        return;
    // Visible from the display offset down to 1: with an offset of 5, counts 5 to 1 show it, while
    // 6 and 0 hide it.
    reward->SetActive(count >= 1 && InterstitialAdTimer::CountdownDisplayOffset() >= count);
    reward->SetInterstitialAdCount(count);
}

// The requester is disposed before it is deleted, and the emptied pointer is what
// GetRewardAdRequester and the handlers' checks see afterwards.
void UIManager::OnDestroy() {
    if (_rewardAdRequester) {
        _rewardAdRequester->Dispose();
        _rewardAdRequester.reset();
    }
}

} // namespace game
