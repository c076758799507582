#include "game/ui/StageInterface.h"

#include "engine/core/GameObject.h"
#include "game/ui/StageHud.h"
#include "game/ui/UIManager.h"

// SEAM: the HUD and a bare manager until the interface manager wires its panels.

namespace game {

UIManager* BuildStageInterface(engine::Transform* parent) {
    StageHudOptions options;
    options.withJoystick = false;
    StageHud hud = BuildStageHud(parent, options);
    return hud.canvas->AddComponent<UIManager>();
}

} // namespace game
