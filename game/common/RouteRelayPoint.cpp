#include "game/common/RouteRelayPoint.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "game/base/HiddenText.h"
#include "game/base/StablePriorityQueue.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace game {
namespace {
constexpr auto kMissingStart = Hide("RouteFinder: the start point is missing");
constexpr auto kMissingGoal = Hide("RouteFinder: the goal point is missing");
} // namespace

void RouteRelayPoint::Awake() {
    _transform = &GetTransform();
}

engine::Vector3 RouteRelayPoint::Position() const {
    return (_transform != nullptr ? *_transform : GetTransform()).Position();
}

bool RouteRelayPoint::IsIncludedInNearbyPoints(const RouteRelayPoint* point) const {
    return std::any_of(_nearbyPointList.begin(), _nearbyPointList.end(),
                       [point](const engine::Ref<RouteRelayPoint>& p) { return p.Get() == point; });
}

void RouteRelayPoint::AddNearbyPoint(RouteRelayPoint* point) {
    if (!IsIncludedInNearbyPoints(point)) _nearbyPointList.emplace_back(point);
}

std::vector<RouteRelayPoint*> RouteRelayPoint::FindRoute(RouteRelayPoint* goal) {
    // This point is never missing, so the finder always gives a path.
    return RouteFinder::FindRoute(this, goal).value_or(std::vector<RouteRelayPoint*>{this});
}

void RouteRelayPoint::LinkNeighboursBack() {
    // A copy: a neighbour that is this point itself would grow the list being walked.
    const auto neighbours = _nearbyPointList;
    for (const auto& ref : neighbours) {
        RouteRelayPoint* neighbour = ref.Get();
        if (neighbour != nullptr && !neighbour->IsIncludedInNearbyPoints(this))
            neighbour->AddNearbyPoint(this);
    }
}

std::optional<std::vector<RouteRelayPoint*>> RouteFinder::FindRoute(RouteRelayPoint* start,
                                                                    RouteRelayPoint* goal) {
    if (start == nullptr) {
        engine::Debug::LogError(kMissingStart.Reveal());
        return std::nullopt;
    }
    if (goal == nullptr) {
        engine::Debug::LogError(kMissingGoal.Reveal());
        return std::vector<RouteRelayPoint*>{start};
    }

    using Path = std::vector<RouteRelayPoint*>;
    // Every path of one length has one priority and equal priorities keep their order, so this
    // is breadth-first and the first path out at the goal has the fewest points.
    StablePriorityQueue<std::pair<RouteRelayPoint*, Path>, int> queue;
    std::unordered_set<const RouteRelayPoint*> visited;
    queue.Enqueue({start, Path{start}}, 0);
    while (queue.Count() > 0) {
        auto [point, path] = queue.Dequeue();
        if (point == goal) return path;
        if (!visited.insert(point).second) continue;
        for (const auto& ref : point->NearbyPointList()) {
            RouteRelayPoint* next = ref.Get();
            if (next == nullptr || visited.contains(next)) continue;
            Path longer = path;
            longer.push_back(next);
            const int priority = static_cast<int>(longer.size());
            queue.Enqueue({next, std::move(longer)}, priority);
        }
    }
    return std::vector<RouteRelayPoint*>{start};
}

} // namespace game
