#pragma once
// The small views of the stage HUD: the money balance, the dirt gauge with the stage-clear
// marker and button, the tutorial finger of the first stages and the camera zoom switch.
// The HUD panel (PanelMain) sets them up and feeds them from the user data.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ConfigData;
class UserData;

class UIMoneyView final : public engine::Behaviour {
public:
    void SetFields(engine::Text* moneyText) { _moneyText = moneyText; }
    // Rounded up to a whole number.
    void SetMoney(float money);
    static std::string FormatMoney(float money);

private:
    engine::Ref<engine::Text> _moneyText;
};

class UIDirtyView final : public engine::Behaviour {
public:
    // Units across the full gauge.
    static constexpr float GaugeWidth = 538;
    static constexpr engine::Vector2 StageClearButtonPosition{521.86f, 0};

    // Each may be none; the button's tap is bound here, once.
    void SetFields(engine::Image* gaugeCurrent, engine::Image* gaugeMaskImage, engine::Text* gaugeRateText,
                   engine::Button* stageClearButton, engine::RectTransform* stageClearTarget,
                   engine::GameObject* tutorialHand);

    void Setup(float clearThreshold, bool showTutorialHand);
    // The clean ratio 0..1 of the stage.
    void SetDirty(float ratio);
    // For good: later ratios never show the button again.
    void HideStageClearButton();
    // The percentage shown for a ratio: cut (not rounded) to two decimals.
    static float PercentOf(float ratio);
    static std::string FormatRate(float ratio);

    float ClearThreshold() const { return _clearThreshold; }
    bool IsStageClearButtonShown() const;
    bool IsClearButtonHidden() const { return _clearButtonHidden; }

    // A tap of the stage-clear button.
    engine::Event<UIDirtyView> OnStageClearedClicked;

private:
    void SetWidth(engine::RectTransform& rect, float width);

    engine::Ref<engine::Image> _gaugeCurrent;
    engine::Ref<engine::Image> _gaugeMaskImage;
    engine::Ref<engine::Text> _gaugeRateText;
    engine::Ref<engine::Button> _stageClearButton;
    engine::Ref<engine::RectTransform> _stageClearTarget;
    engine::Ref<engine::GameObject> _tutorialHand;
    engine::Ref<engine::RectTransform> _stageClearButtonRect;
    float _clearThreshold = 1;
    bool _clearButtonHidden = false;
    bool _bound = false;
};

// The finger that shows a new player how to steer. It goes once the player has moved far
// enough from where it stood when the finger armed, 2 s (engine time) after set-up.
class UITutorialView final : public engine::Behaviour {
public:
    static constexpr float ArmSeconds = 2;
    // Squared ground-plane distance past which the finger goes.
    static constexpr float HideSqrDistance = 10;

    void SetFields(engine::RectTransform* finger) { _finger = finger; }
    void Setup(UserData& userData);
    // Shown exactly when the tutorial is not done; then arms after 2 s.
    void Setup(bool tutorialDone);
    void OnUpdatePlayerPosition(engine::Vector3 position);

    bool IsArmed() const { return _isArmed; }
    engine::Vector2 StartPoint() const { return _startPoint; }

private:
    engine::Ref<engine::RectTransform> _finger;
    bool _isArmed = false;
    engine::Vector2 _startPoint;
};

class CameraZoomOutButton final : public engine::Behaviour {
public:
    void SetFields(engine::Button* button, engine::Image* onImage) {
        _button = button;
        _onImage = onImage;
    }
    // Follows the camera-zoom setting and flips it on each tap; sounds from the second
    // notification on.
    void Setup(ConfigData& config);
    int32_t NotifyCount() const { return _notifyCount; }

private:
    void OnSetting(bool on);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _onImage;
    int32_t _notifyCount = 0;
};

} // namespace game
