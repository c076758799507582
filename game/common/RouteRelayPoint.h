#pragma once
// A hand-placed point of a walking graph: it lists the points one can walk to directly from
// it. Buddies on a stage and people in the town follow routes over these points around walls.
// The lists are meant to be two-way; the authoring check adds the missing back links, and at
// run time the lists are used as they stand.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/services/ColliderVisualizer.h"

#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class RouteRelayPoint final : public ColliderVisualizer {
public:
    // Scene data: the points one can walk to directly from this one; entries may be missing.
    const std::vector<engine::Ref<RouteRelayPoint>>& NearbyPointList() const { return _nearbyPointList; }
    void SetNearbyPointList(std::vector<engine::Ref<RouteRelayPoint>> points) {
        _nearbyPointList = std::move(points);
    }

    // The world position of the point.
    engine::Vector3 Position() const;

    // Whether the point is in this point's list (by identity).
    bool IsIncludedInNearbyPoints(const RouteRelayPoint* point) const;
    // Appends the point unless it is already listed.
    void AddNearbyPoint(RouteRelayPoint* point);

    // The route from this point to the goal (see RouteFinder::FindRoute).
    std::vector<RouteRelayPoint*> FindRoute(RouteRelayPoint* goal);

    // Authoring check, run whenever the point's data change: every listed neighbour that does
    // not list this point back gets it added.
    void LinkNeighboursBack();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<RouteRelayPoint>> _nearbyPointList;
    engine::Transform* _transform = nullptr;
};

class RouteFinder {
public:
    // The path with the fewest points from start to goal, both included, in walking order; among
    // paths of one length the one found first, following the order of the neighbour lists.
    // None (after an error line) for a missing start; [start] for a missing goal (after an error
    // line) and for a goal that cannot be reached.
    static std::optional<std::vector<RouteRelayPoint*>> FindRoute(RouteRelayPoint* start,
                                                                  RouteRelayPoint* goal);
};

} // namespace game
