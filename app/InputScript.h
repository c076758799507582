#pragma once
// Pointer events played into the engine test scene at set frames, so that a run with
// no one at the controls still uses it: a tap on the reset button, a tap on the speed
// toggle, then a drag on the stick that steers the ball across the floor and back.

#include "engine/core/Backend.h"

#include <cstdint>
#include <vector>

namespace app {

struct ScriptedPointer {
    int64_t Frame = 0;
    engine::PointerEvent Event;
};

// In frame order, counted from the frame the scene opened; the first at frame 20.
std::vector<ScriptedPointer> EngineTestInputScript();

} // namespace app
