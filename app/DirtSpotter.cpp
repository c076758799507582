/*
 * Searches the stage's floors for the nearest dirty point, measuring in x and z only. TakeStage
 * collects the floors and has to run before the first search of a stage. FindNearest remembers the
 * floor and the index of its answer, and LastStillDirty reads that same point again later.
 */
#include "app/DirtSpotter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/stage/DirtyFloor.h"

#include <algorithm>
#include <limits>

namespace app {

void DirtSpotter::TakeStage() {
    _floors.clear();
    for (game::DirtyFloor* floor : engine::Object::FindObjectsByType<game::DirtyFloor>())
        _floors.emplace_back(floor);
    _givenUp.clear();
    _lastFloor = nullptr;
    _lastIndex = -1;
}

bool DirtSpotter::GivenUp(float x, float z) const {
    for (const engine::Vector3& spot : _givenUp) {
        // Squares are compared, which saves a root: the limit is 0.1225, so a point 0.3 off in x
        // and 0.1 in z (0.10) is passed over. A point exactly at the radius is not.
        const float dx = spot.x - x, dz = spot.z - z;
        if (dx * dx + dz * dz < kGiveUpRadius * kGiveUpRadius) return true;
    }
    return false;
}

bool DirtSpotter::FindNearest(engine::Vector3 position, engine::Vector3& nearest) {
    _candidates.clear();
    for (const engine::Ref<game::DirtyFloor>& ref : _floors) {
        game::DirtyFloor* floor = ref.Get();
        if (floor == nullptr || floor->IsCleaned()) continue;
        const float bound = floor->LowerBoundDistance(position);
        _candidates.push_back({bound * bound, floor});
    }
    // Nearest bound first, so that the scan below can stop early.
    std::sort(_candidates.begin(), _candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.Bound < b.Bound; });

    float best = std::numeric_limits<float>::max();
    _lastFloor = nullptr;
    _lastIndex = -1;
    for (const Candidate& c : _candidates) {
        // No point of a tile may lie nearer than its bound, so neither this tile nor a later one
        // can win. With a best of 4, a tile of bound 2.25 is still scanned and one of bound 5 ends
        // the search.
        if (c.Bound >= best) break;
        const engine::Vector3 tile = c.Floor->GetTransform().Position();
        const std::vector<float>& weights = c.Floor->ColorWeights();
        const std::vector<engine::Vector2>& offsets = c.Floor->PointOffsets();
        // The shorter list sets the count, so the index stays inside both.
        const std::size_t count = std::min(weights.size(), offsets.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (weights[i] <= 0.0f) continue;
            const float x = tile.x + offsets[i].x, z = tile.z + offsets[i].y;
            const float dx = x - position.x, dz = z - position.z;
            const float d = dx * dx + dz * dz;
            // The distance is tested first, so the given-up spots are walked only for a point that
            // would win.
            if (d >= best || GivenUp(x, z)) continue;
            best = d;
            nearest = engine::Vector3(x, tile.y, z);
            _lastFloor = c.Floor;
            _lastIndex = static_cast<int>(i);
        }
    }
    // When nothing was found, nearest keeps the caller's value.
    return _lastIndex >= 0;
}

bool DirtSpotter::LastStillDirty() const {
    const game::DirtyFloor* floor = _lastFloor.Get();
    if (floor == nullptr || _lastIndex < 0) return false;
    // The weight is read afresh, and the index is checked against the present size of the list.
    const std::vector<float>& weights = floor->ColorWeights();
    return static_cast<std::size_t>(_lastIndex) < weights.size() &&
           weights[static_cast<std::size_t>(_lastIndex)] > 0.0f;
}

} // namespace app
