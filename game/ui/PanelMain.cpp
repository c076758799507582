/*
 * Passes user data to the stage HUD's views and turns button clicks into the panel's own events.
 * SetFields has to come first, because it stores the references and binds the buttons; Setup then
 * hands the data to the child views and subscribes to money, dirt rate and stage phase. From there
 * on the views are driven by those subscriptions and by the few calls made from outside, such as
 * the interstitial countdown. A view that is not wired is skipped.
 */
#include "game/ui/PanelMain.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/InterstitialAdTimer.h"
#include "game/services/TextFormat.h"
#include "game/ui/SkinShopViews.h"
#include "game/ui/StageHudViews.h"
#include "game/ui/Sugoroku.h"

namespace game {

namespace {
constexpr auto kCountFormat = game::Hide("{0}");
} // namespace

void PanelMain::SetFields(const Fields& fields) {
    _canvasGroup = fields.canvasGroup;
    _moneyView = fields.moneyView;
    _dirtyView = fields.dirtyView;
    _tutorialView = fields.tutorialView;
    _configButton = fields.configButton;
    _skinShopMenuButton = fields.skinShopMenuButton;
    _collectionMenuButton = fields.collectionMenuButton;
    _interstitialAdCountdown = fields.interstitialAdCountdown;
    _sugoroku = fields.sugoroku;
    _cameraZoomOutButton = fields.cameraZoomOutButton;
    _sTownStatusButton = fields.sTownStatusButton;
    _interstitialCountObject = fields.interstitialCountObject;
    _interstitialCountText = fields.interstitialCountText;
    // The extra countdown label goes with its text; a text without the object stays.
    if (engine::GameObject* label = _interstitialCountObject.Get()) {
        engine::Object::Destroy(label);
        _interstitialCountObject = nullptr;
        _interstitialCountText = nullptr;
    }
    // A later call still replaces the references above but binds nothing. Without this guard a
    // second call on the same buttons would raise each event twice per click.
    if (_bound) return;
    _bound = true;
    // The panel only relays clicks, so what a button opens is decided by whoever listens to these
    // events.
    if (engine::Button* b = _configButton.Get())
        b->OnClick.Add(*this, [this] { OnConfigButtonClicked.Invoke(); });
    if (engine::Button* b = _skinShopMenuButton.Get())
        b->OnClick.Add(*this, [this] { OnSkinShopButtonClicked.Invoke(); });
    if (engine::Button* b = _collectionMenuButton.Get())
        b->OnClick.Add(*this, [this] { OnCollectionMenuButtonClicked.Invoke(); });
    // The clean-sweep event comes from the dirt view and not from a button held here.
    if (UIDirtyView* dirty = _dirtyView.Get())
        dirty->OnStageClearedClicked.Add(*this, [this] { OnClickCleanSweepButtonEven.Invoke(); });
    if (engine::Button* b = _sTownStatusButton.Get())
        b->OnClick.Add(*this, [this] { OnSTownStatusButtonClicked.Invoke(); });
}

// Expects SetFields to have run, since views not stored by then are left out. The subscriptions
// are added at each call, so it is meant to run once per panel.
void PanelMain::Setup(UserData& userData) {
    // The skins button's notice follows the gem balance.
    if (engine::Button* b = _skinShopMenuButton.Get())
        if (auto* menu = b->GetGameObject().GetComponent<SkinShopMenuButton>()) menu->Setup(userData);
    StageProgressData& progress = userData.StageProgressData();
    FloorCleanProgress& floor = userData.FloorCleanProgress();
    UIDirtyView* dirty = _dirtyView.Get();
    if (dirty != nullptr) dirty->Setup(floor.ClearThreshold(), !progress.IsClearCountAbove2());
    if (UITutorialView* tutorial = _tutorialView.Get()) tutorial->Setup(userData);

    if (engine::ReadOnlyReactiveProperty<float>* money = userData.MoneyData().Money()) {
        money->Subscribe(*this, [this](float value) {
            // The view is looked up at each change and not captured, so a money view destroyed in
            // the meantime is skipped.
            if (UIMoneyView* view = _moneyView.Get()) view->SetMoney(value);
        });
    }
    floor.DisplayRate().Subscribe(*this, [this](float ratio) {
        if (UIDirtyView* view = _dirtyView.Get()) view->SetDirty(ratio);
    });

    // The board gets the stage number lowered by one, so StageNo 1 arrives as 0. The destroy token
    // lets the setup be cancelled together with the panel.
    if (Sugoroku* board = _sugoroku.Get()) {
        // Not awaited; a square that fails only leaves the board incomplete.
        RunTask(board->Setup(progress.WorldId(), progress.WorldStageCount(), progress.StageNo() - 1,
                             GetCancellationTokenOnDestroy()));
    }

    if (engine::ReadOnlyReactiveProperty<GamePhase>* phase = progress.Phase())
        phase->Subscribe(*this, [this](GamePhase value) { OnPhase(value); });

    // The skin shop and collection buttons are set up by their own views.
    if (CameraZoomOutButton* zoom = _cameraZoomOutButton.Get()) zoom->Setup(userData.ConfigData());

    const ITownSaveData* town = userData.GetSTownData();
    // The town button shows only when town data exists and at least one visit is recorded. This is
    // decided once here, so a first visit made later does not reveal it by itself.
    if (engine::Button* status = _sTownStatusButton.Get())
        status->GetGameObject().SetActive(town != nullptr && town->VisitedCount() > 0);
}

// Only three phases matter to the panel. Both clean-sweep phases lead to the same hiding, and
// hiding a second time changes nothing.
void PanelMain::OnPhase(GamePhase phase) {
    switch (phase) {
    case GamePhase::Playing:
        if (Sugoroku* board = _sugoroku.Get()) board->OnStageStart();
        break;
    case GamePhase::CleanSweep:
    case GamePhase::AdCleanSweep:
        HideMenuButtons();
        break;
    default:
        break;
    }
}

// Nothing in this class turns these buttons on again. The town status button is not among them and
// keeps its state.
void PanelMain::HideMenuButtons() {
    if (engine::Button* b = _configButton.Get()) b->GetGameObject().SetActive(false);
    if (engine::Button* b = _collectionMenuButton.Get()) b->GetGameObject().SetActive(false);
    if (engine::Button* b = _skinShopMenuButton.Get()) b->GetGameObject().SetActive(false);
    if (CameraZoomOutButton* zoom = _cameraZoomOutButton.Get()) zoom->GetGameObject().SetActive(false);
}

void PanelMain::SetCanvasGroupAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

void PanelMain::OnUpdatePlayerPosition(engine::Vector3 position) {
    if (UITutorialView* tutorial = _tutorialView.Get()) tutorial->OnUpdatePlayerPosition(position);
}

void PanelMain::SetInterstitialAdCountdownText(int32_t count) {
    InterstitialAdCountdown* countdown = _interstitialAdCountdown.Get();
    // Without the countdown view the method ends here, so the plain text further down is not
    // updated either.
    if (countdown == nullptr) return;
    if (GameRemoteConfig::InterstitialCountdownSwitch(AppServices::RemoteConfig())) {
        const int32_t offset = InterstitialAdTimer::CountdownDisplayOffset();
        const int32_t max = InterstitialAdTimer::CountdownDisplayMax();
        // The window is open below and closed above, and the number shown starts at 1. With an
        // offset of 2 and a maximum of 7, counts 3 to 7 show as 1 to 5, while 2 and 8 hide the
        // view.
        countdown->SetActive(offset < count && count <= max);
        countdown->SetInterstitialAdCount(count - offset);
    } else {
        // With the switch off the window is fixed: counts 1 to 5 show as they are, and 0 or 6
        // hides the view.
        countdown->SetActive(1 <= count && count <= 5);
        countdown->SetInterstitialAdCount(count);
    }
    // This label gets the plain count without the offset. It is present only when SetFields was
    // given a text without its object.
    if (engine::Text* text = _interstitialCountText.Get())
        text->SetText(FormatLocalized(kCountFormat.Reveal(), count));
}

void PanelMain::HideStageClearButton() {
    if (UIDirtyView* dirty = _dirtyView.Get()) dirty->HideStageClearButton();
}

} // namespace game
