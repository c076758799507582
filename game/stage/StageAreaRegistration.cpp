/*
 * Prepares the piece templates and the treasure-box reward roller in one call.
 */
#include "game/stage/StageAreaRegistration.h"

#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/TreasureBoxReward.h"

namespace game {

void RegisterStageAreas() {
    RegisterValuableItemTemplates();
    RegisterTreasureBoxRewardRoller();
}

} // namespace game
