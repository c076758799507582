#pragma once
// The shape an interrupted-stage record must have to be resumed on a stage, taken from the stage's
// record as it ships: the record is checked against it when it is loaded, before the stage is built.

#include "game/save/InterruptionStageData.h"
#include "game/stage/StageLayout.h"

#include <optional>
#include <string>

namespace game {

// Each floor area's tiles with their dirt points (areas and tiles by position, as a sound record
// numbers them) and the place ids of each kind the interrupted-stage record is keyed by.
InterruptionStageShape InterruptionShapeOf(const StageRecord& record);

// The same for a shipped stage by its address name; none when its record cannot be read or
// parsed (building the stage then fails and says why).
std::optional<InterruptionStageShape> InterruptionShapeOfStage(const std::string& stageAddressName);

} // namespace game
