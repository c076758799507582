#pragma once
// The offer to open a locked shower or power-up area for a rewarded ad, shown when the slime
// stands in a locked area. While open it holds one pause of the game clock; the ad button only
// reports its taps (the popup stays open while the ad runs), the no-thanks button closes it.
// Its first frame closes it, so it must be active in the scene until then.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/base/GameConstants.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

enum class ShowerUnlockPopupButton : int32_t { NoThanks = 0, Ad = 1 };
enum class ShowerUnlockPopupText : int32_t { UnlockButton = 0 };

class ShowerUnlockPopup : public engine::Behaviour {
public:
    struct Fields {
        std::array<engine::Button*, 2> buttons{};
        // 0 the shower picture, 1 the power-up area picture, the rest shown for every kind.
        std::vector<engine::GameObject*> unlockTargets;
        std::array<engine::Text*, 1> texts{};
    };
    // Before the popup wakes (the builder sets them).
    void SetFields(const Fields& fields);

    // Ignored while open.
    void Show(PowerupAreaKind kind);
    // Releases the pause it holds, if open.
    void Hide();
    void SetText(ShowerUnlockPopupText index, const std::string& text);
    bool IsShown() const { return _isShown; }

    // Each tap of the ad button.
    engine::Event<ShowerUnlockPopup> OnAdButtonClicked;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCloseButton();
    void OnAdButton();

    std::array<engine::Ref<engine::Button>, 2> _buttons;
    std::vector<engine::Ref<engine::GameObject>> _unlockTargets;
    std::array<engine::Ref<engine::Text>, 1> _texts;
    bool _isShown = false;
};

// The popup's objects under parent (a full-screen rect of the stage canvas), active, so its
// first frame closes it.
ShowerUnlockPopup* BuildShowerUnlockPopup(engine::Transform& parent);

} // namespace game
