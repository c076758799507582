#pragma once
// How the self-play driver walks to a spot it cannot walk to straight: as a person who sees the
// stage's walls, along the shortest way around them where its body fits. A spot in plain sight
// is walked to straight.

#include "app/WalkGrid.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace app {

class WalkPlanner {
public:
    // Half the width of the path a slime of size 1 needs; a larger one needs its body's.
    static constexpr float kHalfWidth = 0.45f;

    // Takes the stage's walls and obstacles as they are now.
    void TakeStage();
    // Where a slime whose body reaches halfWidth to each side heads now on the way from from to
    // to: to itself when the way is clear, else the farthest point of the way around the walls
    // that is in sight; to when there is no way.
    engine::Vector3 NextStop(engine::Vector3 from, engine::Vector3 to, float halfWidth = kHalfWidth) const;
    // Nothing blocks such a slime walking straight from from to to.
    bool IsClear(engine::Vector3 from, engine::Vector3 to, float halfWidth = kHalfWidth) const;

private:
    WalkGrid _grid;
    engine::LayerMask _blocking;
};

} // namespace app
