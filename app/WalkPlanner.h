#pragma once
// How the self-play driver walks to a spot it cannot walk to straight: as a person who knows the
// stage, along the stage's relay points around the walls. A spot in plain sight is walked to
// straight.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <vector>

namespace game {
class RouteRelayPoint;
}

namespace app {

class WalkPlanner {
public:
    // Half the width of the path a slime needs.
    static constexpr float kHalfWidth = 0.45f;

    // Takes the stage's relay points and blocking layers as they are now.
    void TakeStage();
    // Where to head now on the way from from to to: to itself when the way is clear, else the
    // farthest relay point of the route that is in sight; to when there is no route.
    engine::Vector3 NextStop(engine::Vector3 from, engine::Vector3 to) const;
    // Nothing blocks a slime walking straight from from to to.
    bool IsClear(engine::Vector3 from, engine::Vector3 to) const;

private:
    // The relay point nearest to position that is in sight of it; the nearest one when none is.
    game::RouteRelayPoint* NearestInSight(engine::Vector3 position) const;

    std::vector<engine::Ref<game::RouteRelayPoint>> _points;
    engine::LayerMask _blocking;
};

} // namespace app
