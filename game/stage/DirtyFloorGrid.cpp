/*
 * Pure arithmetic on a tile's point grid, with no state. The same spacing must go into
 * PointOffsets and Window, or the window's indices would not match the points; in each Vector2, y
 * stands for z.
 */
#include "game/stage/DirtyFloorGrid.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cstdint>

namespace game {

// Both counts must be at least 2, because the gaps between points are counted: 4 points leave 3
// gaps of 0.5.
engine::Vector2 DirtyFloorGrid::Spacing(int countX, int countZ) {
    return {kTileSize / static_cast<float>(countX - 1), kTileSize / static_cast<float>(countZ - 1)};
}

std::vector<engine::Vector2> DirtyFloorGrid::PointOffsets(int countX, int countZ, engine::Vector2 spacing) {
    std::vector<engine::Vector2> offsets;
    if (countX < 1 || countZ < 1) return offsets;
    offsets.reserve(static_cast<std::size_t>(countX) * static_cast<std::size_t>(countZ));
    // Rows are the outer loop, which fixes the index order. With 4 by 4 points, index 5 is column
    // 1, row 1, at (−0.25, −0.25).
    for (int gz = 0; gz < countZ; ++gz) {
        for (int gx = 0; gx < countX; ++gx)
            offsets.emplace_back(spacing.x * static_cast<float>(gx) - kHalfTileSize,
                                 spacing.y * static_cast<float>(gz) - kHalfTileSize);
    }
    return offsets;
}

namespace {
// lo..hi of centre ± reach, clipped to 0..count − 1 (a range wholly outside stays empty); the sums
// in 64 bits, since both parts may be saturated.
void Clip(int32_t centre, int32_t reach, int count, int& lo, int& hi) {
    const int64_t last = static_cast<int64_t>(count) - 1;
    const int64_t low = static_cast<int64_t>(centre) - reach;
    const int64_t high = static_cast<int64_t>(centre) + reach;
    // With count 4, centre 1 and reach 3 give 0..3, while centre 9 and reach 2 give 4..3, which is
    // empty.
    lo = static_cast<int>(std::clamp<int64_t>(low, 0, std::max<int64_t>(last + 1, 0)));
    hi = static_cast<int>(std::clamp<int64_t>(high, -1, std::max<int64_t>(last, -1)));
}
} // namespace

GridWindow DirtyFloorGrid::Window(engine::Vector3 tile, float x, float z, float radius,
                                  engine::Vector2 spacing, int countX, int countZ) {
    // Rounding the reach up makes up for the centre being rounded by as much as half a step. With
    // spacing 0.5, radius 0.6 reaches 2 columns. Corners of the window can lie outside the radius.
    const int32_t rx = engine::Mathf::CeilToInt(radius / spacing.x);
    const int32_t rz = engine::Mathf::CeilToInt(radius / spacing.y);
    const float fx = (x - tile.x + kHalfTileSize) / spacing.x;
    const float fz = (z - tile.z + kHalfTileSize) / spacing.y;
    const int32_t cx = engine::Mathf::RoundToInt(fx);
    const int32_t cz = engine::Mathf::RoundToInt(fz);
    GridWindow w;
    Clip(cx, rx, countX, w.MinX, w.MaxX);
    Clip(cz, rz, countZ, w.MinZ, w.MaxZ);
    return w;
}

} // namespace game
