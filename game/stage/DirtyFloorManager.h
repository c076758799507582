#pragma once
// The one component of a stage that knows all its floor areas and route relay points. It sets the
// areas up at stage start and seeds the floor-cleaning progress from their dirt, and it answers the
// moving things: the nearest dirt (the player's guide, enemies, buddies), the floor a buddy should
// head for, and the relay point a buddy can walk to in a straight line. Reached through Instance
// while the stage exists.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace game {

class DirtyFloorArea;
class RouteRelayPoint;
class UserData;

class DirtyFloorManager final : public engine::Behaviour {
public:
    // Each area's claimed-floor set starts with room for this many floors.
    static constexpr std::size_t kClaimedFloorCapacity = 20;
    // A relay point more than this far above or below is not walked to.
    static constexpr float kRelayHeightBand = 0.6f;
    // Height of the ray that tests a straight walk.
    static constexpr float kRelayRayHeight = 0.1f;

    // The live manager, or null.
    static DirtyFloorManager* Instance() { return _instance; }
    static bool ExistsInstance() { return _instance != nullptr; }
    // The names of the layers whose colliders block a straight walk (walls and obstacles).
    static std::array<std::string, 2> BlockingLayerNames();

    // Scene data; the array order is the area index used everywhere.
    const std::vector<engine::Ref<DirtyFloorArea>>& Areas() const { return _areas; }
    // Also gives every area an empty claimed-floor set.
    void SetAreas(std::vector<engine::Ref<DirtyFloorArea>> areas);
    const std::vector<engine::Ref<RouteRelayPoint>>& RouteRelayPoints() const { return _routeRelayPoints; }
    void SetRouteRelayPoints(std::vector<engine::Ref<RouteRelayPoint>> points) {
        _routeRelayPoints = std::move(points);
    }

    // Sets up every area at once and waits for all; then the progress gets the total dirt, and a
    // resumed stage loads its cleaned amount.
    engine::Task<> SetupAsync(UserData* userData, std::string floorMaterialAddress,
                              engine::CancellationToken ct);

    // The areas' dirt counts summed (saturated to 32 bits).
    int32_t CalcTotalDirtCount() const;
    // The index must be an area's (engine::IndexOutOfRangeError).
    bool IsInFloorArea(int areaIndex, engine::Vector3 position) const;
    // The nearest dirt over all areas; on ties the lower area.
    bool FindNearestPosition(engine::Vector3 position, float& distance, engine::Vector3& nearest) const;
    // A buddy's target: while the held floor (areaIndex, floorIndex) has dirt, its nearest point;
    // else the nearest dirty floor of any area (the lower area on ties), which it then holds.
    // Both indices are −1 when no floor is held.
    bool FindNearestPosition(engine::Vector3 position, int& areaIndex, int& floorIndex,
                             engine::Vector3& nearest);
    // The nearest relay point within the height band that a ray at walking height reaches
    // unblocked; null when none does.
    void FindNearestRouteRelayPosition2(engine::Vector3 position, RouteRelayPoint*& relayPoint) const;

    // Ignored for a negative floor index.
    void AddFloorIndex(int areaIndex, int floorIndex);
    void RemoveFloorIndex(int areaIndex, int floorIndex);
    const std::unordered_set<int>& ClaimedFloors(int areaIndex) const;

    void OnSearchCollect(bool on) { _isSearchCollect = on; }
    bool IsSearchCollect() const { return _isSearchCollect; }
    // While the search-collect switch is on, the player's guide points at the nearest dirt.
    void OnUpdatePlayerPosition(engine::Vector3 position);

    engine::LayerMask BlockingLayerMask() const { return _blockingLayerMask; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DirtyFloorArea& RequireArea(int areaIndex) const;
    void MakeClaimedSets();

    static DirtyFloorManager* _instance;

    std::vector<engine::Ref<DirtyFloorArea>> _areas;
    std::vector<engine::Ref<RouteRelayPoint>> _routeRelayPoints;
    UserData* _userData = nullptr;
    bool _isSearchCollect = false;
    engine::LayerMask _blockingLayerMask;
    std::vector<std::unordered_set<int>> _targetedFloors;
    // Scratch of the relay search, kept to spare an allocation per call.
    mutable std::vector<std::pair<float, RouteRelayPoint*>> _relayOrder;
};

} // namespace game
