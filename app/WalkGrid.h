#pragma once
// What the self-play driver knows of a stage's walls, as a person who looks at the stage does:
// a grid of small cells over the floor, each with its distance to the nearest wall or obstacle,
// and the shortest way over the cells where a body of a given reach fits.

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <vector>

namespace app {

class WalkGrid {
public:
    static constexpr float kCell = 0.25f;
    // Walls are looked for at the height of a slime's body, above the floor's own colliders.
    static constexpr float kBodyHeight = 0.3f;

    // Looks at the colliders on the blocking layers now: the grid covers their bounds (none
    // before Build, or when the stage has no blocking collider).
    void Build(engine::LayerMask blocking);

    // The cell centres of the shortest way from from to a cell where a body reaching halfWidth
    // to each side fits and covers to (or the fitting cell nearest to it), from's end first;
    // empty when there is none.
    std::vector<engine::Vector3> FindWay(engine::Vector3 from, engine::Vector3 to, float halfWidth) const;

private:
    int CellOf(engine::Vector3 at) const;
    engine::Vector3 CentreOf(int cell) const;

    int _width = 0;
    int _depth = 0;
    float _x0 = 0;
    float _z0 = 0;
    std::vector<float> _clearance; // per cell, world units
};

} // namespace app
