#pragma once
// The offer to open a locked shower for a rewarded ad, shown when the slime stands in a locked
// area.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/GameConstants.h"

namespace engine {
class Transform;
}

namespace game {

class ShowerUnlockPopup : public engine::Behaviour {
public:
    void Show(PowerupAreaKind kind);
    void Hide();

    // Each tap of the ad button.
    engine::Event<ShowerUnlockPopup> OnAdButtonClicked;
};

// The popup's objects under parent (a full-screen rect of the stage canvas), inactive.
ShowerUnlockPopup* BuildShowerUnlockPopup(engine::Transform& parent);

} // namespace game
