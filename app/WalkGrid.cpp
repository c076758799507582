/*
 * Cuts the floor around the blocking colliders into square cells, measures how far each is from
 * the nearest wall, and searches them for a route wide enough for a body. Build fills the
 * clearances that FindWay reads, so it has to run again when the walls change. Cells are numbered
 * row by row along x; CellOf and CentreOf turn positions into these numbers and back. FindWay
 * first marks the cells where the way may end, then runs an A* search until it takes one of them
 * out.
 */
#include "app/WalkGrid.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/common/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>

namespace app {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::max();
constexpr float kDiagonal = 1.41421356f;

} // namespace

void WalkGrid::Build(engine::LayerMask blocking) {
    // Emptied first: if no collider blocks, the size stays 0, CellOf answers -1 for every position
    // and FindWay returns an empty way.
    _width = _depth = 0;
    _clearance.clear();
    std::optional<engine::Bounds> extent;
    for (engine::Collider* c : engine::Object::FindObjectsByType<engine::Collider>()) {
        if (c->IsTrigger() || !blocking.Contains(c->GetGameObject().Layer())) continue;
        if (extent) {
            extent->Encapsulate(c->GetBounds());
        } else {
            extent = c->GetBounds();
        }
    }
    if (!extent) return;
    // One spare cell on each side leaves room to pass around the outermost walls. Bounds from 0 to
    // 10 give an origin of -0.25 and 10.5 / 0.25 = 42 cells.
    _x0 = extent->Min().x - kCell;
    _z0 = extent->Min().z - kCell;
    _width = static_cast<int>(std::ceil((extent->Max().x + kCell - _x0) / kCell));
    _depth = static_cast<int>(std::ceil((extent->Max().z + kCell - _z0) / kCell));
    const std::size_t count = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_depth);
    std::vector<float> distance(count, kInfinity);
    std::vector<engine::Collider*> hits;
    const engine::Vector3 half(kCell * 0.5f, 0.05f, kCell * 0.5f);
    for (int cell = 0; cell < static_cast<int>(count); ++cell) {
        engine::Vector3 probe = CentreOf(cell);
        probe.y = kBodyHeight;
        if (engine::Physics::OverlapBoxNonAlloc(probe, half, hits, engine::Quaternion::Identity(), blocking) >
            0)
            distance[static_cast<std::size_t>(cell)] = 0;
    }
    // Two chamfer passes: the distance in cells to the nearest blocked cell, near enough.
    auto relax = [&](int x, int z, int dx, int dz, float step) {
        // Lowers a cell's distance to that of one neighbour plus the step between them. Neighbours
        // without a distance yet are passed over, so kInfinity goes on meaning that no wall was
        // found.
        const int nx = x + dx, nz = z + dz;
        if (nx < 0 || nz < 0 || nx >= _width || nz >= _depth) return;
        float& here = distance[static_cast<std::size_t>(z * _width + x)];
        const float there = distance[static_cast<std::size_t>(nz * _width + nx)];
        if (there != kInfinity) here = std::min(here, there + step);
    };
    // This pass reads the neighbours it has already visited, and the second, running backwards,
    // reads the other four. Both orders matter: a distance spreads across the whole grid only
    // because each cell builds on finished ones.
    for (int z = 0; z < _depth; ++z)
        for (int x = 0; x < _width; ++x) {
            relax(x, z, -1, 0, 1);
            relax(x, z, 0, -1, 1);
            relax(x, z, -1, -1, kDiagonal);
            relax(x, z, 1, -1, kDiagonal);
        }
    for (int z = _depth - 1; z >= 0; --z)
        for (int x = _width - 1; x >= 0; --x) {
            relax(x, z, 1, 0, 1);
            relax(x, z, 0, 1, 1);
            relax(x, z, 1, 1, kDiagonal);
            relax(x, z, -1, 1, kDiagonal);
        }
    // A blocked cell's own wall face may lie half a cell nearer than its centre.
    _clearance.resize(count);
    // Two cells from a blocked one gives 1.5 * 0.25 = 0.375, three give 0.625, and a blocked cell
    // is held at 0.
    for (std::size_t i = 0; i < count; ++i)
        _clearance[i] = distance[i] == kInfinity ? kInfinity : std::max(0.0f, (distance[i] - 0.5f) * kCell);
}

int WalkGrid::CellOf(engine::Vector3 at) const {
    // Floor, not a plain cast: a cast would round -0.5 up to 0 and take a point outside the grid
    // for one in the first column.
    const int x = static_cast<int>(std::floor((at.x - _x0) / kCell));
    const int z = static_cast<int>(std::floor((at.z - _z0) / kCell));
    if (x < 0 || z < 0 || x >= _width || z >= _depth) return -1;
    return z * _width + x;
}

engine::Vector3 WalkGrid::CentreOf(int cell) const {
    const int x = cell % _width, z = cell / _width;
    return {_x0 + (static_cast<float>(x) + 0.5f) * kCell, 0.0f, _z0 + (static_cast<float>(z) + 0.5f) * kCell};
}

std::vector<engine::Vector3> WalkGrid::FindWay(engine::Vector3 from, engine::Vector3 to,
                                               float halfWidth) const {
    const int start = CellOf(from);
    const int end = CellOf(to);
    if (start < 0 || end < 0) return {};
    // A body pressed against a wall may stand where it would not fit: it may leave from there.
    auto passable = [&](int cell) {
        return _clearance[static_cast<std::size_t>(cell)] >= halfWidth ||
               game::MathUtil::DistanceXZ(CentreOf(cell), from) <= halfWidth + kCell;
    };
    // Stricter than passable, which lets even blocked cells near from through: the way may start
    // in a tight place but must not end in one.
    auto fits = [&](int cell) { return _clearance[static_cast<std::size_t>(cell)] >= halfWidth; };
    // Where the way may end: a fitting cell whose body covers to, else the fitting cell nearest to.
    const float cover = halfWidth + kCell * 0.5f;
    float nearest = kInfinity;
    int fallback = -1;
    std::vector<char> isGoal(_clearance.size(), 0);
    bool anyGoal = false;
    // Cells searched on each side of to; a halfWidth of 0.45 gives 1.9 / 0.25, rounded up to 8.
    // The fallback comes from this window too, so with no fitting cell in it there is no way.
    const int reach = static_cast<int>(std::ceil((2 * halfWidth + 1.0f) / kCell));
    const int gx = end % _width, gz = end / _width;
    for (int z = std::max(0, gz - reach); z <= std::min(_depth - 1, gz + reach); ++z)
        for (int x = std::max(0, gx - reach); x <= std::min(_width - 1, gx + reach); ++x) {
            const int cell = z * _width + x;
            if (!fits(cell)) continue;
            const float d = game::MathUtil::DistanceXZ(CentreOf(cell), to);
            if (d <= cover) {
                isGoal[static_cast<std::size_t>(cell)] = 1;
                anyGoal = true;
            }
            if (d < nearest) {
                nearest = d;
                fallback = cell;
            }
        }
    if (!anyGoal) {
        if (fallback < 0) return {};
        isGoal[static_cast<std::size_t>(fallback)] = 1;
    }

    std::vector<float> cost(_clearance.size(), kInfinity);
    std::vector<int> cameFrom(_clearance.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Measured to the point itself, not to a goal cell, so among several goals the search favours
    // the one with the smallest sum of way length and remaining gap.
    auto guess = [&](int cell) { return game::MathUtil::DistanceXZ(CentreOf(cell), to); };
    cost[static_cast<std::size_t>(start)] = 0;
    open.emplace(guess(start), start);
    int reached = -1;
    while (!open.empty()) {
        const auto [f, cell] = open.top();
        open.pop();
        const float g = cost[static_cast<std::size_t>(cell)];
        // The queue cannot lower an entry, so a cell whose cost drops is pushed again. The older
        // entry carries a larger estimate than the present cost gives and is dropped here; the
        // small margin absorbs rounding.
        if (f > g + guess(cell) + 1e-4f) continue; // a stale entry
        if (isGoal[static_cast<std::size_t>(cell)]) {
            reached = cell;
            break;
        }
        const int x = cell % _width, z = cell / _width;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= _width || nz >= _depth) continue;
                const int next = nz * _width + nx;
                if (!passable(next)) continue;
                const float step = (dx != 0 && dz != 0 ? kDiagonal : 1.0f) * kCell;
                if (g + step < cost[static_cast<std::size_t>(next)]) {
                    cost[static_cast<std::size_t>(next)] = g + step;
                    cameFrom[static_cast<std::size_t>(next)] = cell;
                    open.emplace(g + step + guess(next), next);
                }
            }
    }
    if (reached < 0) return {};
    std::vector<engine::Vector3> way;
    // The links lead from the goal back to the start, whose own link stays -1 because no step can
    // beat its cost of 0. If the start is itself a goal, the way is that single cell.
    for (int cell = reached; cell >= 0; cell = cameFrom[static_cast<std::size_t>(cell)])
        way.push_back(CentreOf(cell));
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace app
