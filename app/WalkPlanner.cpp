#include "app/WalkPlanner.h"

#include "engine/physics/Physics.h"
#include "game/stage/DirtyFloorManager.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {
// Points of the way looked at for sight, every so many cells.
constexpr std::size_t kSightStride = 2;
} // namespace

void WalkPlanner::TakeStage() {
    const auto names = game::DirtyFloorManager::BlockingLayerNames();
    _blocking = engine::LayerMask::GetMask(names[0], names[1]);
    _grid.Build(_blocking);
}

bool WalkPlanner::IsClear(engine::Vector3 from, engine::Vector3 to, float halfWidth) const {
    engine::Vector3 offset(to.x - from.x, 0.0f, to.z - from.z);
    const float length = offset.Magnitude();
    if (length < 1e-4f) return true;
    const engine::Vector3 direction = offset / length;
    const engine::Vector3 side = engine::Vector3(-direction.z, 0.0f, direction.x) * halfWidth;
    // The body's middle and both its sides. The sides stop short by the body's reach: a spot by a
    // wall is reached when the body's edge touches it, its middle never gets there.
    for (const float s : {0.0f, 1.0f, -1.0f}) {
        const engine::Vector3 origin(from.x + side.x * s, WalkGrid::kBodyHeight, from.z + side.z * s);
        const float reach = s == 0.0f ? length : std::max(0.0f, length - halfWidth);
        if (reach > 0.0f && engine::Physics::Raycast(origin, direction, reach, _blocking)) return false;
    }
    return true;
}

engine::Vector3 WalkPlanner::NextStop(engine::Vector3 from, engine::Vector3 to, float halfWidth) const {
    if (IsClear(from, to, halfWidth)) return to;
    const std::vector<engine::Vector3> way = _grid.FindWay(from, to, halfWidth);
    if (way.size() < 2) return to;
    // The farthest point of the way still in sight; the way's next cell when none is.
    // The way's end may show past a corner that hides its middle.
    const std::size_t last = way.size() - 1;
    if (IsClear(from, way[last], halfWidth)) return way[last];
    engine::Vector3 stop = way[1];
    for (std::size_t i = 1 + kSightStride; i < last; i += kSightStride) {
        if (!IsClear(from, way[i], halfWidth)) break;
        stop = way[i];
    }
    return stop;
}

} // namespace app
