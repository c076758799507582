#pragma once
// The engine's own test scene, which the executable opens until the game's boot
// replaces it: a floor of dirt tiles seen from above, a ball steered by an on-screen
// stick (or WASD and the arrows) that cleans the tiles it crosses, a gauge of how much
// is clean, a button that puts the dirt back and a toggle that doubles the speed.
// Layout positions are in reference pixels (1080 x 1920), origin bottom left, which are
// the screen's pixels on the desktop window and headless.

#include "engine/math/Vector2.h"

#include <string>

namespace app {

struct EngineTestLayout {
    static constexpr engine::Vector2 StickCentre{540, 300};
    static constexpr float StickRadius = 180;
    static constexpr engine::Vector2 ButtonCentre{220, 1645};
    static constexpr engine::Vector2 ToggleCentre{860, 1645};
};

// Registers the scene's builder under the address the boot opens.
void RegisterEngineTestScene(const std::string& address);

} // namespace app
