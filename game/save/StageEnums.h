#pragma once
// The stage phases and the area notices held in the stage progress.

#include "game/base/GameConstants.h"

#include <cstdint>

namespace game {

enum class GamePhase : int32_t {
    Initializing = 0,
    Playing = 1,
    CleanSweep = 2,
    AdCleanSweep = 3,
    StageClear = 4
};

enum class AreaEventKind : int32_t { OnTheArea = 0, ShowerUnlocked = 1 };

// One notice about a stage area: the slime is on it, or its shower was unlocked.
struct AreaEvent {
    AreaEventKind Kind = AreaEventKind::OnTheArea;
    uint32_t AreaId = 0;
    PowerupAreaKind AreaKind = PowerupAreaKind::Shower;
};

} // namespace game
