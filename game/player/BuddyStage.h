#pragma once
// What the buddies need of the stage they play on: where the open trade areas stand. The
// stage manager answers it; recomputed when a shower unlocks.

#include "engine/math/Vector3.h"

#include <vector>

namespace game {

class IBuddyStage {
public:
    virtual const std::vector<engine::Vector3>& UnlockTradeAreaPositions() const = 0;

protected:
    ~IBuddyStage() = default;
};

} // namespace game
