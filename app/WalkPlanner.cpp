#include "app/WalkPlanner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/flow/MathUtil.h"
#include "game/flow/RouteRelayPoint.h"
#include "game/stage/DirtyFloorManager.h"

#include <limits>

namespace app {

namespace {
// Rays go at the height of a slime's body, above the floor's own colliders.
constexpr float kRayHeight = 0.3f;
} // namespace

void WalkPlanner::TakeStage() {
    _points.clear();
    for (game::RouteRelayPoint* point : engine::Object::FindObjectsByType<game::RouteRelayPoint>())
        _points.emplace_back(point);
    const auto names = game::DirtyFloorManager::BlockingLayerNames();
    _blocking = engine::LayerMask::GetMask(names[0], names[1]);
}

bool WalkPlanner::IsClear(engine::Vector3 from, engine::Vector3 to) const {
    engine::Vector3 offset(to.x - from.x, 0.0f, to.z - from.z);
    const float length = offset.Magnitude();
    if (length < 1e-4f) return true;
    const engine::Vector3 direction = offset / length;
    const engine::Vector3 side = engine::Vector3(-direction.z, 0.0f, direction.x) * kHalfWidth;
    // The body's middle and both its sides.
    for (const float s : {0.0f, 1.0f, -1.0f}) {
        const engine::Vector3 origin(from.x + side.x * s, kRayHeight, from.z + side.z * s);
        if (engine::Physics::Raycast(origin, direction, length, _blocking)) return false;
    }
    return true;
}

game::RouteRelayPoint* WalkPlanner::NearestInSight(engine::Vector3 position) const {
    game::RouteRelayPoint* seen = nullptr;
    game::RouteRelayPoint* any = nullptr;
    float seenBest = std::numeric_limits<float>::max();
    float anyBest = std::numeric_limits<float>::max();
    for (const engine::Ref<game::RouteRelayPoint>& ref : _points) {
        game::RouteRelayPoint* point = ref.Get();
        if (point == nullptr) continue;
        const float d = game::MathUtil::DistanceXZ(point->Position(), position);
        if (d < anyBest) {
            anyBest = d;
            any = point;
        }
        if (d < seenBest && IsClear(position, point->Position())) {
            seenBest = d;
            seen = point;
        }
    }
    return seen != nullptr ? seen : any;
}

engine::Vector3 WalkPlanner::NextStop(engine::Vector3 from, engine::Vector3 to) const {
    if (IsClear(from, to)) return to;
    game::RouteRelayPoint* start = NearestInSight(from);
    game::RouteRelayPoint* goal = NearestInSight(to);
    if (start == nullptr || goal == nullptr) return to;
    const std::vector<game::RouteRelayPoint*> route = start->FindRoute(goal);
    // The farthest point along the route that is in sight; the start when none is.
    engine::Vector3 stop = start->Position();
    for (const game::RouteRelayPoint* point : route) {
        if (!IsClear(from, point->Position())) break;
        stop = point->Position();
    }
    // Standing on the last point of the route: the spot lies beyond it.
    if (game::MathUtil::DistanceXZ(stop, from) < 0.3f && !route.empty() && stop == route.back()->Position())
        return to;
    return stop;
}

} // namespace app
