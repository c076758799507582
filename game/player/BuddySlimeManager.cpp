#include "game/player/BuddySlimeManager.h"

// SEAM: placeholder bodies so the game manager builds against the contract; replaced by the
// buddies' real implementation.

namespace game {

void BuddySlimeManager::Setup(UserData*, WorldMasterRow, IBuddyStage&, PlayerController&) {}
void BuddySlimeManager::SetBuddyMaxCount(int32_t) {}
void BuddySlimeManager::TradeRestAll() {}

} // namespace game
