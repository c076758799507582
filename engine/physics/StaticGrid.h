#pragma once
// The broad phase of static colliders: a uniform grid over the x-z ground plane. A
// static collider is entered into every cell its bounds cover, once, and moved only
// when it changes; a step costs nothing for the cells no body reaches. Colliders that
// would cover too many cells are kept in a short list that every query visits.

#include "engine/physics/Shape.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics {

// Inclusive cell range.
struct GridSpan {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    // Saturates: a span wider than 2^20 cells on an axis counts as INT64_MAX cells.
    int64_t Cells() const;
};

class StaticGrid {
public:
    explicit StaticGrid(float cellSize = 2.0f);

    float CellSize() const { return _cellSize; }
    GridSpan SpanOf(const Aabb& box) const;

    // Adds slot over the bounds; its span is remembered for the removal.
    void Insert(int32_t slot, const Aabb& box);
    void Remove(int32_t slot);
    bool Contains(int32_t slot) const;
    void Clear();

    // Every member, for linear scans.
    const std::vector<int32_t>& Members() const { return _members; }

    // Calls visit(slot) for every member whose cells meet the box's span (and every
    // large member). A member covering several cells is visited once per cell: callers
    // dedupe. Falls back to all members when the span holds more cells than there are
    // members.
    template <class F> void Query(const Aabb& box, F&& visit) const {
        for (int32_t s : _large)
            visit(s);
        if (_cells.empty()) return;
        const GridSpan span = SpanOf(box);
        if (span.Cells() > static_cast<int64_t>(_members.size())) {
            for (int32_t s : _members)
                visit(s);
            return;
        }
        for (int64_t x = span.x0; x <= span.x1; ++x) {
            for (int64_t z = span.z0; z <= span.z1; ++z) {
                auto it = _cells.find(Key(x, z));
                if (it == _cells.end()) continue;
                for (int32_t s : it->second)
                    visit(s);
            }
        }
    }

    // Walks the cells a ray crosses, nearest first: visit(slots, entryDistance) returns
    // false to stop. Large members come first with entry 0. When the walk would be long
    // (huge or saturated coordinates) every member is visited in one call.
    template <class F> void TraverseRay(Vector3 origin, Vector3 dir, float maxDistance, F&& visit) const;

private:
    struct Placement {
        GridSpan span;
        bool large = false;
        int32_t memberIndex = -1;
    };

    static uint64_t Key(int64_t x, int64_t z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int32_t>(x))) << 32) |
               static_cast<uint32_t>(static_cast<int32_t>(z));
    }
    bool ClipRay(Vector3 o, Vector3 d, float maxDistance, double& t0, double& t1) const;

    float _cellSize;
    std::unordered_map<uint64_t, std::vector<int32_t>> _cells;
    std::vector<int32_t> _large;
    std::vector<int32_t> _members;
    std::vector<Placement> _placement; // by slot
    // Union of the spans ever inserted: where rays need to look.
    GridSpan _occupied;
    bool _hasOccupied = false;
};

template <class F> void StaticGrid::TraverseRay(Vector3 o, Vector3 d, float maxDistance, F&& visit) const {
    if (!_large.empty() && !visit(_large, 0.0f)) return;
    if (_cells.empty()) return;
    double t0 = 0, t1 = 0;
    if (!ClipRay(o, d, maxDistance, t0, t1)) return;
    const double cs = _cellSize;
    const double px = o.x + d.x * t0, pz = o.z + d.z * t0;
    const double ex = o.x + d.x * t1, ez = o.z + d.z * t1;
    // A long walk (or cells beyond exact integer range) costs more than a plain scan.
    constexpr double kFar = 1 << 30;
    const double cellsAlong = std::fabs(ex - px) / cs + std::fabs(ez - pz) / cs + 2;
    if (std::fabs(px / cs) > kFar || std::fabs(pz / cs) > kFar || std::fabs(ex / cs) > kFar ||
        std::fabs(ez / cs) > kFar || cellsAlong > static_cast<double>(_members.size()) + 16) {
        visit(_members, 0.0f);
        return;
    }
    int64_t cx = static_cast<int64_t>(std::floor(px / cs));
    int64_t cz = static_cast<int64_t>(std::floor(pz / cs));
    cx = cx < _occupied.x0 ? _occupied.x0 : (cx > _occupied.x1 ? _occupied.x1 : cx);
    cz = cz < _occupied.z0 ? _occupied.z0 : (cz > _occupied.z1 ? _occupied.z1 : cz);
    const int stepX = d.x > 0 ? 1 : -1;
    const int stepZ = d.z > 0 ? 1 : -1;
    constexpr double kInf = 1e300;
    const double dx = std::fabs(static_cast<double>(d.x)), dz = std::fabs(static_cast<double>(d.z));
    const double deltaX = dx > 0 ? cs / dx : kInf;
    const double deltaZ = dz > 0 ? cs / dz : kInf;
    double nextX = kInf, nextZ = kInf;
    if (dx > 0) {
        const double boundary = static_cast<double>(stepX > 0 ? cx + 1 : cx) * cs;
        nextX = t0 + (boundary - px) / d.x;
    }
    if (dz > 0) {
        const double boundary = static_cast<double>(stepZ > 0 ? cz + 1 : cz) * cs;
        nextZ = t0 + (boundary - pz) / d.z;
    }
    double t = t0;
    while (t <= t1 && cx >= _occupied.x0 && cx <= _occupied.x1 && cz >= _occupied.z0 && cz <= _occupied.z1) {
        auto it = _cells.find(Key(cx, cz));
        if (it != _cells.end() && !visit(it->second, static_cast<float>(t))) return;
        if (nextX < nextZ) {
            t = nextX;
            nextX += deltaX;
            cx += stepX;
        } else {
            t = nextZ;
            nextZ += deltaZ;
            cz += stepZ;
        }
    }
}

} // namespace engine::physics
