/*
 * Spreads set-up and searches over the areas and keeps, per area, the set of floors already
 * claimed. _areas and _targetedFloors run in parallel under the same index, so they are rebuilt
 * together. SetupAsync must have stored the user data before OnUpdatePlayerPosition has a position
 * to hand on. The searches carry the best distance from one area into the next as its bound.
 */
#include "game/stage/DirtyFloorManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/base/HiddenText.h"
#include "game/base/RequireNonNull.h"
#include "game/common/RouteRelayPoint.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorArea.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
constexpr auto kWallLayer = Hide("Wall");
constexpr auto kObstacleLayer = Hide("Obstacle");
constexpr auto kMissingArea = Hide("DirtyFloorManager: a floor area");
constexpr auto kNoUserData = Hide("DirtyFloorManager: the user data");
constexpr auto kNoStore = Hide("DirtyFloorManager: the interrupted-stage store");
constexpr float kZeroDirectionLength = 0.00001f;
} // namespace

DirtyFloorManager* DirtyFloorManager::_instance = nullptr;

std::array<std::string, 2> DirtyFloorManager::BlockingLayerNames() {
    return {kWallLayer.Reveal(), kObstacleLayer.Reveal()};
}

void DirtyFloorManager::Awake() {
    // The manager that woke last becomes the shared instance.
    _instance = this;
    const std::array<std::string, 2> names = BlockingLayerNames();
    _blockingLayerMask = engine::LayerMask::GetMask(names[0], names[1]);
    MakeClaimedSets();
}

void DirtyFloorManager::OnDestroy() {
    // A manager that has already been replaced must not clear its successor's pointer.
    if (_instance == this) _instance = nullptr;
}

void DirtyFloorManager::SetAreas(std::vector<engine::Ref<DirtyFloorArea>> areas) {
    _areas = std::move(areas);
    MakeClaimedSets();
}

void DirtyFloorManager::MakeClaimedSets() {
    // Claims are dropped here, not carried over, since an old floor index would mean nothing in a
    // new list of areas.
    _targetedFloors.assign(_areas.size(), std::unordered_set<int>());
    for (std::unordered_set<int>& set : _targetedFloors)
        set.reserve(kClaimedFloorCapacity);
}

DirtyFloorArea& DirtyFloorManager::RequireArea(int areaIndex) const {
    return RequireNonNull(engine::At(_areas, areaIndex).Get(), kMissingArea);
}

engine::Task<> DirtyFloorManager::SetupAsync(UserData* userData, std::string floorMaterialAddress,
                                             engine::CancellationToken ct) {
    _userData = userData;
    // The set-ups are gathered first and awaited as a group. Each receives its own copy of the
    // address string, so none depends on another's lifetime.
    std::vector<engine::Task<>> setups;
    setups.reserve(_areas.size());
    for (int i = 0; i < static_cast<int>(_areas.size()); ++i)
        setups.push_back(RequireArea(i).SetupAsync(userData, floorMaterialAddress, ct));
    engine::Task<> all = engine::WhenAll(std::move(setups));
    co_await all;
    FloorCleanProgress& progress = RequireNonNull(userData, kNoUserData).FloorCleanProgress();
    // The total can be summed without looking at the tiles, as it comes from the areas' authored
    // counts. Load comes after Setup, which would otherwise put the progress back to its start
    // value of 0.
    progress.Setup(0.0f, static_cast<float>(CalcTotalDirtCount()));
    if (RequireNonNull(StageInterruptionStore::Instance(), kNoStore).IsInterrupted()) progress.Load();
}

int32_t DirtyFloorManager::CalcTotalDirtCount() const {
    // The sum is 64-bit so that it cannot wrap before the clamp: two areas of 2,000,000,000 give
    // 2,147,483,647, not a negative number.
    int64_t total = 0;
    for (int i = 0; i < static_cast<int>(_areas.size()); ++i)
        total += RequireArea(i).TotalDirtCount();
    return static_cast<int32_t>(
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool DirtyFloorManager::IsInFloorArea(int areaIndex, engine::Vector3 position) const {
    return RequireArea(areaIndex).IsInFloorArea(position);
}

bool DirtyFloorManager::FindNearestPosition(engine::Vector3 position, float& distance,
                                            engine::Vector3& nearest) const {
    distance = std::numeric_limits<float>::max();
    nearest = engine::Vector3::Zero();
    bool found = false;
    for (int i = 0; i < static_cast<int>(_areas.size()); ++i) {
        float d = 0.0f;
        engine::Vector3 q;
        // distance goes in by value as the bound while d takes the result, because the area
        // overwrites its output before searching. Later areas can thus skip tiles that cannot beat
        // an earlier find.
        if (RequireArea(i).FindNearestPosition(position, distance, d, q) && d < distance) {
            distance = d;
            nearest = q;
            found = true;
        }
    }
    return found;
}

bool DirtyFloorManager::FindNearestPosition(engine::Vector3 position, int& areaIndex, int& floorIndex,
                                            engine::Vector3& nearest) {
    float unused = 0.0f;
    // A held floor is kept as long as it has dirt, even if another is now nearer, so the target
    // does not jump about between calls.
    if (areaIndex >= 0) {
        DirtyFloorArea& held = RequireArea(areaIndex);
        if (!held.IsCleaned(floorIndex))
            return held.FindNearestPosition(floorIndex, position, unused, nearest);
        // The claim is released before the indices are reset, since they are what identifies it. A
        // floor index of −1 passes through harmlessly.
        RemoveFloorIndex(areaIndex, floorIndex);
        areaIndex = -1;
        floorIndex = -1;
    }
    // This holds a squared distance to a tile centre, not to dirt. The dirt point itself is looked
    // up once, in the chosen floor.
    float best = std::numeric_limits<float>::max();
    DirtyFloor* chosen = nullptr;
    int chosenArea = -1;
    for (int i = 0; i < static_cast<int>(_areas.size()); ++i) {
        float sqrDistance = 0.0f;
        DirtyFloor* floor =
            RequireArea(i).FindNearestFloor(position, engine::At(_targetedFloors, i), best, sqrDistance);
        if (floor == nullptr) continue;
        chosen = floor;
        chosenArea = i;
        best = sqrDistance;
    }
    if (chosen == nullptr) {
        nearest = engine::Vector3::Zero();
        return false;
    }
    // The caller now holds this floor, but no claim is entered here; that takes a call to
    // AddFloorIndex.
    areaIndex = chosenArea;
    floorIndex = chosen->FloorIndex();
    return RequireArea(areaIndex).FindNearestPosition(floorIndex, position, unused, nearest);
}

void DirtyFloorManager::FindNearestRouteRelayPosition2(engine::Vector3 position,
                                                       RouteRelayPoint*& relayPoint) const {
    relayPoint = nullptr;
    _relayOrder.clear();
    for (const engine::Ref<RouteRelayPoint>& ref : _routeRelayPoints) {
        if (RouteRelayPoint* point = ref.Get())
            _relayOrder.emplace_back(engine::Vector3::Distance(point->Position(), position), point);
    }
    // Sorting first means that the first clear ray settles the search and farther points cost no
    // raycast. Points at equal distance keep their list order.
    std::stable_sort(_relayOrder.begin(), _relayOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, point] : _relayOrder) {
        const engine::Vector3 target = point->Position();
        if (engine::Mathf::Abs(target.y - position.y) > kRelayHeightBand) continue;
        const engine::Vector3 offset(target.x - position.x, 0.0f, target.z - position.z);
        const float length = offset.Magnitude();
        // Standing right on the point gives a length near 0, and the zero vector avoids dividing
        // by it.
        const engine::Vector3 direction =
            length > kZeroDirectionLength ? offset / length : engine::Vector3::Zero();
        // The ray's height is absolute, not added to position.y, and the ray runs level because
        // the offset has y = 0. Its length ends at the relay point, so a wall behind the point
        // does not count.
        const engine::Vector3 origin(position.x, kRelayRayHeight, position.z);
        if (!engine::Physics::Raycast(origin, direction, length, _blockingLayerMask)) {
            relayPoint = point;
            break;
        }
    }
    // Clearing keeps the capacity for the next call but leaves no pointers to relay points behind.
    _relayOrder.clear();
}

void DirtyFloorManager::AddFloorIndex(int areaIndex, int floorIndex) {
    if (floorIndex < 0) return;
    // Claiming a floor twice leaves one entry, so a single RemoveFloorIndex frees it however often
    // it was added.
    engine::At(_targetedFloors, areaIndex).insert(floorIndex);
}

void DirtyFloorManager::RemoveFloorIndex(int areaIndex, int floorIndex) {
    if (floorIndex < 0) return;
    engine::At(_targetedFloors, areaIndex).erase(floorIndex);
}

const std::unordered_set<int>& DirtyFloorManager::ClaimedFloors(int areaIndex) const {
    return engine::At(_targetedFloors, areaIndex);
}

void DirtyFloorManager::OnUpdatePlayerPosition(engine::Vector3 position) {
    if (!_isSearchCollect) return;
    float distance = 0.0f;
    engine::Vector3 nearest;
    // When no dirt is found nothing is written, so the last position set stays in place.
    if (FindNearestPosition(position, distance, nearest))
        RequireNonNull(_userData, kNoUserData).PlayerAreaState().SetNearestDirtPosition(nearest);
}

} // namespace game
