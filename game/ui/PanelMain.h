#pragma once
// The stage HUD panel: the money, the dirt gauge with its stage-clear button, the tutorial
// finger, the small interstitial countdown, the progress board and the menu buttons
// (settings, skin shop, collection, camera zoom, town status). The stage interface manager
// sets it up with the user data, binds its button events to panels and popups and shows or
// hides it by stage phase; all it shows comes from the user data's observable values.
//
// In the clean-sweep phases the four menu buttons go for the rest of the stage.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace game {

class CameraZoomOutButton;
class InterstitialAdCountdown;
class Sugoroku;
class UIDirtyView;
class UIMoneyView;
class UITutorialView;
class UserData;
enum class GamePhase : int32_t;

class PanelMain final : public engine::Behaviour {
public:
    struct Fields {
        engine::CanvasGroup* canvasGroup = nullptr;
        UIMoneyView* moneyView = nullptr;
        UIDirtyView* dirtyView = nullptr;
        UITutorialView* tutorialView = nullptr;
        engine::Button* configButton = nullptr;
        engine::Button* skinShopMenuButton = nullptr;
        engine::Button* collectionMenuButton = nullptr;
        InterstitialAdCountdown* interstitialAdCountdown = nullptr;
        Sugoroku* sugoroku = nullptr;
        CameraZoomOutButton* cameraZoomOutButton = nullptr;
        engine::Button* sTownStatusButton = nullptr;
        engine::GameObject* interstitialCountObject = nullptr;
        engine::Text* interstitialCountText = nullptr;
    };
    // The scene's fields, once: the extra countdown label is destroyed and the button
    // events are bound.
    void SetFields(const Fields& fields);

    void Setup(UserData& userData);
    void SetCanvasGroupAlpha(float alpha);
    void OnUpdatePlayerPosition(engine::Vector3 position);
    // Whole seconds until the next interstitial.
    void SetInterstitialAdCountdownText(int32_t count);
    void HideStageClearButton();

    engine::Event<PanelMain> OnConfigButtonClicked;
    engine::Event<PanelMain> OnSkinShopButtonClicked;
    engine::Event<PanelMain> OnCollectionMenuButtonClicked;
    engine::Event<PanelMain> OnClickCleanSweepButtonEven;
    engine::Event<PanelMain> OnSTownStatusButtonClicked;

    UIDirtyView* DirtyView() const { return _dirtyView.Get(); }
    UIMoneyView* MoneyView() const { return _moneyView.Get(); }
    UITutorialView* TutorialView() const { return _tutorialView.Get(); }
    Sugoroku* GetSugoroku() const { return _sugoroku.Get(); }
    engine::Button* ConfigButton() const { return _configButton.Get(); }
    engine::Button* STownStatusButton() const { return _sTownStatusButton.Get(); }

private:
    void OnPhase(GamePhase phase);
    void HideMenuButtons();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<UIMoneyView> _moneyView;
    engine::Ref<UIDirtyView> _dirtyView;
    engine::Ref<UITutorialView> _tutorialView;
    engine::Ref<engine::Button> _configButton;
    engine::Ref<engine::Button> _skinShopMenuButton;
    engine::Ref<engine::Button> _collectionMenuButton;
    engine::Ref<InterstitialAdCountdown> _interstitialAdCountdown;
    engine::Ref<Sugoroku> _sugoroku;
    engine::Ref<CameraZoomOutButton> _cameraZoomOutButton;
    engine::Ref<engine::Button> _sTownStatusButton;
    engine::Ref<engine::GameObject> _interstitialCountObject;
    engine::Ref<engine::Text> _interstitialCountText;
    bool _bound = false;
};

} // namespace game
