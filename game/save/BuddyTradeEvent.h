#pragma once
// One trade of a buddy's tank: the trade area's id (0 for the stage-clear trade) and the load
// removed.

#include <cstdint>

namespace game {

struct BuddyTradeEvent {
    int32_t AreaId = 0;
    float Amount = 0.0f;
};

} // namespace game
