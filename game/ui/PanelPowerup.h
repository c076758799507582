#pragma once
// The power-up panel shown while the slime stands in a power-up area: one level-up button per
// talent, the building money the present levels are worth in the town, a close button and a
// conversion button. It buys nothing: each button's level-up report is passed on unchanged.
// Opening and closing are 0.3 s fades in engine time, so they finish while play is paused;
// the panel takes taps only once fully open.

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/save/TalentSection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
} // namespace engine

namespace game {

class PowerupButton;
class UserData;

class PanelPowerup final : public engine::Behaviour {
public:
    static constexpr float FadeSeconds = 0.3f;

    struct Fields {
        std::vector<PowerupButton*> powerupButtons;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Button* closeButton = nullptr;
        engine::Text* buildingMoneyText = nullptr; // may be missing
        engine::Button* conversionButton = nullptr;
    };
    void SetFields(const Fields& fields);

    // Once, with the panel's object inactive; the user data must outlive the panel.
    void Setup(UserData& userData);
    void Open();
    void Close(bool immediate);

    // What the present levels of body size, walk speed and buddies are worth in the town,
    // doubled: the costs paid from level 1, by whole hundreds, times two.
    static int32_t DoubledUpgradeBuildingMoney(const UserData& userData);

    bool IsOpen() const { return _isOpen; }
    const std::vector<engine::Ref<PowerupButton>>& Buttons() const { return _powerupButtons; }
    engine::Event<engine::Button>* OnConversionButtonClicked();

    engine::Event<PanelPowerup, TalentKind, bool> OnLevelupEvent;

protected:
    void OnDestroy() override;

private:
    void UpdateBuildingMoney();
    void StartFade(bool in, float target);
    void ResetFade();

    std::vector<engine::Ref<PowerupButton>> _powerupButtons;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _buildingMoneyText;
    engine::Ref<engine::Button> _conversionButton;

    UserData* _userData = nullptr;
    bool _isOpen = false;
    std::optional<engine::CancellationTokenSource> _fadeCancellation;
};

// The panel's objects under parent (a full-screen rect of the stage canvas), inactive: the
// body size, walk speed and buddy buttons, in that order.
PanelPowerup* BuildPanelPowerup(engine::Transform& parent);

} // namespace game
