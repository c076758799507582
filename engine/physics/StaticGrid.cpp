/*
 * Files each slot under the x-z cells its bounds cover, or in the large list when there are too
 * many. _placement remembers the span and the position in _members, so Remove visits the same
 * cells Insert filled without needing the old bounds. _occupied grows with each gridded insert and
 * is reset only by Clear; ClipRay cuts rays to it before TraverseRay walks the cells.
 */
#include "engine/physics/StaticGrid.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <limits>

namespace engine::physics {
namespace {

// Colliders spanning more cells than this live in the large list.
constexpr int64_t kMaxCellsPerMember = 256;

} // namespace

int64_t GridSpan::Cells() const {
    const int64_t w = static_cast<int64_t>(x1) - x0 + 1;
    const int64_t h = static_cast<int64_t>(z1) - z0 + 1;
    if (w <= 0 || h <= 0) return 0;
    constexpr int64_t kWide = int64_t{1} << 20;
    // Full int32 spans are up to 2^32 wide and their product would overflow; below this cap it is
    // at most 2^40.
    if (w > kWide || h > kWide) return std::numeric_limits<int64_t>::max();
    return w * h;
}

StaticGrid::StaticGrid(float cellSize) : _cellSize(cellSize) {
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        throw ArgumentOutOfRangeError("StaticGrid: the cell size must be positive and finite");
    }
}

GridSpan StaticGrid::SpanOf(const Aabb& box) const {
    // Saturating conversions: huge or NaN coordinates land in the edge cells (or cell 0).
    GridSpan s;
    // Flooring keeps negative cells distinct: with size 2, x from -0.5 to 3 covers cells -1 to 1,
    // where truncation would start at 0.
    s.x0 = Mathf::FloorToInt(box.min.x / _cellSize);
    s.z0 = Mathf::FloorToInt(box.min.z / _cellSize);
    s.x1 = Mathf::FloorToInt(box.max.x / _cellSize);
    s.z1 = Mathf::FloorToInt(box.max.z / _cellSize);
    // An inverted range collapses to one cell, so a member always has a cell to be found in.
    if (s.x1 < s.x0) s.x1 = s.x0;
    if (s.z1 < s.z0) s.z1 = s.z0;
    return s;
}

void StaticGrid::Insert(int32_t slot, const Aabb& box) {
    if (slot < 0) throw ArgumentOutOfRangeError("StaticGrid.Insert: negative slot");
    // Must run before the span is overwritten, or the old cells would keep the slot.
    if (Contains(slot)) Remove(slot);
    if (static_cast<std::size_t>(slot) >= _placement.size())
        _placement.resize(static_cast<std::size_t>(slot) + 1);
    // Taken after the resize, which may move the elements.
    Placement& p = _placement[static_cast<std::size_t>(slot)];
    p.span = SpanOf(box);
    p.large = p.span.Cells() > kMaxCellsPerMember;
    p.memberIndex = static_cast<int32_t>(_members.size());
    _members.push_back(slot);
    // Large members leave _occupied alone, so one huge collider does not lengthen every ray's
    // walk; TraverseRay hands them out separately.
    if (p.large) {
        _large.push_back(slot);
        return;
    }
    // 64-bit counters let the loop end even when x1 is the largest int32.
    for (int64_t x = p.span.x0; x <= p.span.x1; ++x) {
        for (int64_t z = p.span.z0; z <= p.span.z1; ++z)
            _cells[Key(x, z)].push_back(slot);
    }
    if (!_hasOccupied) {
        _occupied = p.span;
        _hasOccupied = true;
    } else {
        _occupied.x0 = std::min(_occupied.x0, p.span.x0);
        _occupied.z0 = std::min(_occupied.z0, p.span.z0);
        _occupied.x1 = std::max(_occupied.x1, p.span.x1);
        _occupied.z1 = std::max(_occupied.z1, p.span.z1);
    }
}

bool StaticGrid::Contains(int32_t slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < _placement.size() &&
           _placement[static_cast<std::size_t>(slot)].memberIndex >= 0;
}

void StaticGrid::Remove(int32_t slot) {
    if (!Contains(slot)) return;
    Placement& p = _placement[static_cast<std::size_t>(slot)];
    auto eraseFrom = [slot](std::vector<int32_t>& v) {
        auto it = std::find(v.begin(), v.end(), slot);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (p.large) {
        eraseFrom(_large);
    } else {
        for (int64_t x = p.span.x0; x <= p.span.x1; ++x) {
            for (int64_t z = p.span.z0; z <= p.span.z1; ++z) {
                auto it = _cells.find(Key(x, z));
                // An emptied cell keeps its map entry, so a ray walk can be handed an empty list.
                if (it != _cells.end()) eraseFrom(it->second);
            }
        }
    }
    // Keep the member list dense: the last member takes the freed place.
    const int32_t last = _members.back();
    _members[static_cast<std::size_t>(p.memberIndex)] = last;
    _placement[static_cast<std::size_t>(last)].memberIndex = p.memberIndex;
    _members.pop_back();
    // Has to follow the swap: when slot is itself the last member, the swap writes to this same
    // entry, and -1 must win for Contains to turn false.
    p.memberIndex = -1;
    p.large = false;
}

void StaticGrid::Clear() {
    _cells.clear();
    _large.clear();
    _members.clear();
    _placement.clear();
    _hasOccupied = false;
}

bool StaticGrid::ClipRay(Vector3 o, Vector3 d, float maxDistance, double& t0, double& t1) const {
    if (!_hasOccupied) return false;
    const double cs = _cellSize;
    // Cells are inclusive, so the far edge is one past the last: cells 0 to 2 of size 2 span 0 to
    // 6. Doubles keep that + 1 from overflowing.
    const double lo[2] = {_occupied.x0 * cs, _occupied.z0 * cs};
    const double hi[2] = {(static_cast<double>(_occupied.x1) + 1) * cs,
                          (static_cast<double>(_occupied.z1) + 1) * cs};
    const double origin[2] = {o.x, o.z};
    const double dir[2] = {d.x, d.z};
    t0 = 0;
    t1 = maxDistance;
    for (int i = 0; i < 2; ++i) {
        if (dir[i] == 0) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        double a = (lo[i] - origin[i]) / dir[i];
        double b = (hi[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // A vertical ray stays in one cell.
    if (dir[0] == 0 && dir[1] == 0) t1 = t0;
    return true;
}

} // namespace engine::physics
