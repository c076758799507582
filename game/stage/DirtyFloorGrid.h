#pragma once
// The geometry of a floor tile's grid of dirt points: a tile is 1.5 x 1.5 units, its points span
// it corner to corner, and a cleaner visits only the square window of points around it. All in
// single precision, as the cleaning test itself.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace game {

// Inclusive index ranges along x and z; empty when a minimum passes its maximum.
struct GridWindow {
    int MinX = 0;
    int MinZ = 0;
    int MaxX = -1;
    int MaxZ = -1;
    bool IsEmpty() const { return MinX > MaxX || MinZ > MaxZ; }
};

class DirtyFloorGrid {
public:
    static constexpr float kTileSize = 1.5f;
    static constexpr float kHalfTileSize = 0.75f;

    // (1.5 / (countX − 1), 1.5 / (countZ − 1)).
    static engine::Vector2 Spacing(int countX, int countZ);
    // Offset of every point from the tile centre, point i at column i mod countX, row i div countX;
    // empty when a count is below 1.
    static std::vector<engine::Vector2> PointOffsets(int countX, int countZ, engine::Vector2 spacing);

    // The points within ⌈r / spacing⌉ columns and rows of the point nearest to (x, z) (the window
    // centre rounds halves to even), clipped to the grid. tile is the tile's world position.
    static GridWindow Window(engine::Vector3 tile, float x, float z, float radius, engine::Vector2 spacing,
                             int countX, int countZ);
};

} // namespace game
