#pragma once
// What the buddies need of the stage they play on: where the open trade areas stand (recomputed
// when a shower unlocks), and the dirt and relay-point searches of the stage's floor manager. The
// stage manager answers it; the floor manager lives above the player in the build.

#include "engine/math/Vector3.h"

#include <vector>

namespace game {

class RouteRelayPoint;

class IBuddyStage {
public:
    virtual const std::vector<engine::Vector3>& UnlockTradeAreaPositions() const = 0;

    // A buddy's dirt target: while the held floor (areaIndex, floorIndex) has dirt its nearest
    // point, else the nearest dirty floor, which it then holds (both −1: none held). False, the
    // indices unchanged, when the stage has no dirt or no floor manager.
    virtual bool FindBuddyDirt(engine::Vector3 position, int& areaIndex, int& floorIndex,
                               engine::Vector3& nearest) = 0;
    // The nearest relay point a buddy at position can walk to straight; null when none can be.
    virtual RouteRelayPoint* FindNearestRelayPoint(engine::Vector3 position) const = 0;
    // The buddy gives up the floor it held (nothing for a negative index).
    virtual void ReleaseBuddyFloor(int areaIndex, int floorIndex) = 0;

protected:
    ~IBuddyStage() = default;
};

} // namespace game
