#pragma once
// The buddy slimes of a stage: while the stage is played it lets buddies jump out of the
// player one after another, up to the buddy talent's count; each cleans on its own, trades at
// the nearest open trade area and celebrates at the sweep. Inert until Setup.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/WorldServiceMasters.h"

#include <cstdint>

namespace game {

class IBuddyStage;
class PlayerController;
class UserData;

class BuddySlimeManager : public engine::Behaviour {
public:
    void Setup(UserData* userData, WorldMasterRow worldRow, IBuddyStage& stage, PlayerController& player);
    void SetBuddyMaxCount(int32_t count);
    // Trades what every buddy still carries (at stage clear).
    void TradeRestAll();

    // A buddy traded: the trade area's index and the amount.
    engine::Event<BuddySlimeManager, int32_t, float> OnTradeEvent;
};

} // namespace game
