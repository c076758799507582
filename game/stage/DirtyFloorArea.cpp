/*
 * Builds an area's tiles in a coroutine and then answers queries by walking over them. SetupAsync
 * fills _floors in step with _dirtyFloorParams and grows the box of tile centres, then
 * ApplyInterruptionData ties the tiles to the saved-stage record. The searches share one pattern:
 * a running best that a tile must beat strictly, plus a fallback taken from the excluded tiles.
 * They go through RequireFloor, which insists that the slot holds a tile, so they belong after
 * set-up has finished.
 */
#include "game/stage/DirtyFloorArea.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/base/ChangeableBitFlags.h"
#include "game/base/HiddenText.h"
#include "game/base/RequireNonNull.h"
#include "game/save/StageInterruptionStore.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorTemplate.h"
#include "game/stage/FloorMaterials.h"

#include <memory>

namespace game {

namespace {
constexpr auto kNoTile = Hide("DirtyFloorArea: the tile template has no DirtyFloor");
constexpr auto kMissingTile = Hide("DirtyFloorArea: a tile");
constexpr auto kNoUserData = Hide("DirtyFloorArea: the user data");
constexpr auto kNoStore = Hide("DirtyFloorArea: the interrupted-stage store");
constexpr auto kNoMaterial = Hide("DirtyFloorArea: the floor material");
} // namespace

engine::Task<> DirtyFloorArea::SetupAsync(UserData* userData, std::string floorMaterialResName,
                                          engine::CancellationToken ct) {
    _userData = userData;
    UserData& user = RequireNonNull(userData, kNoUserData);
    FloorMaterials::EnsureRegistered();
    engine::Task<std::shared_ptr<const engine::Material>> loading =
        AssetLoader::LoadAssetAsync<engine::Material>(floorMaterialResName, ct, false);
    // The shared pointer is a local of the coroutine, so the material stays owned across each wait
    // in the loop below.
    const std::shared_ptr<const engine::Material> material = co_await loading;

    DirtyFloorTemplate::EnsureRegistered();
    const std::string tileAddress = DirtyFloorTemplate::Address();
    // The slots get their final number at once, so slot i matches record i from the start. While
    // tiles are still being created FloorCount() already gives the full number, though later slots
    // are empty.
    _floors.assign(_dirtyFloorParams.size(), engine::Ref<DirtyFloor>());
    for (std::size_t i = 0; i < _dirtyFloorParams.size(); ++i) {
        engine::Task<engine::GameObject*> instantiating =
            AssetLoader::InstantiateAsync(tileAddress, ct, &GetTransform());
        engine::GameObject* object = co_await instantiating;
        DirtyFloor& floor =
            RequireNonNull(RequireNonNull(object, kMissingTile).GetComponent<DirtyFloor>(), kNoTile);
        // The tile receives the record inside _dirtyFloorParams itself, which is why that vector
        // must not be reallocated or replaced afterwards.
        floor.Setup(user, RequireNonNull(material.get(), kNoMaterial), _dirtyFloorParams[i]);
        _floors[i] = &floor;
        const engine::Vector3 p = floor.GetTransform().Position();
        // The first tile seeds both corners. Starting from the zero defaults instead would stretch
        // the box to the world origin for an area lying far from it. Later tiles widen only x and
        // z, so y stays that of tile 0.
        if (i == 0) {
            _minFloorPosition = p;
            _maxFloorPosition = p;
        } else {
            if (p.x > _maxFloorPosition.x) _maxFloorPosition.x = p.x;
            if (p.z > _maxFloorPosition.z) _maxFloorPosition.z = p.z;
            if (p.x < _minFloorPosition.x) _minFloorPosition.x = p.x;
            if (p.z < _minFloorPosition.z) _minFloorPosition.z = p.z;
        }
    }
    // This has to follow the loop, because it requires a tile in each slot.
    ApplyInterruptionData();
}

void DirtyFloorArea::ApplyInterruptionData() {
    StageInterruptionStore& store = RequireNonNull(StageInterruptionStore::Instance(), kNoStore);
    if (!store.IsInterrupted()) {
        // One entry per tile, in tile order, holding that tile's number of flags: two tiles with
        // 100 and 80 flags give {100, 80}. The record must have this shape before the tiles below
        // copy their bits into it.
        std::vector<int32_t> counts;
        counts.reserve(_floors.size());
        for (std::size_t i = 0; i < _floors.size(); ++i)
            counts.push_back(
                RequireNonNull(RequireFloor(i).Param(), kMissingTile).CleanedFlagTotalFlagCount());
        store.GetStageData().GetFloorCleanFlags(_areaIndex).Resize(counts);
    }
    for (std::size_t i = 0; i < _floors.size(); ++i)
        RequireFloor(i).ApplyInterruptionData();
}

DirtyFloor& DirtyFloorArea::RequireFloor(std::size_t i) const {
    return RequireNonNull(engine::At(_floors, i).Get(), kMissingTile);
}

DirtyFloor* DirtyFloorArea::Floor(int floorIndex) const {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Unlike RequireFloor, this returns null for a bad index or an empty slot.
    if (floorIndex < 0 || static_cast<std::size_t>(floorIndex) >= _floors.size()) return nullptr;
    return _floors[static_cast<std::size_t>(floorIndex)].Get();
}

bool DirtyFloorArea::IsCleaned(int floorIndex) const {
    // Counting an unknown index as cleaned lets DirtyFloorManager drop a held floor of −1 without
    // a special case.
    if (floorIndex < 0 || static_cast<std::size_t>(floorIndex) >= _floors.size()) return true;
    return RequireFloor(static_cast<std::size_t>(floorIndex)).IsCleaned();
}

bool DirtyFloorArea::IsInFloorArea(engine::Vector3 p) const {
    // The box joins tile centres, not outer edges. With centres at x = 0 and x = 3, a point at x =
    // 0 is outside, and so is one on the outer half of a border tile.
    return _minFloorPosition.x < p.x && p.x < _maxFloorPosition.x && _minFloorPosition.z < p.z &&
           p.z < _maxFloorPosition.z;
}

bool DirtyFloorArea::FindNearestPosition(int floorIndex, engine::Vector3 position, float& distance,
                                         engine::Vector3& nearest) const {
    // Only the negative case needs its own test, as the cast would hide the sign; RequireFloor
    // checks the upper end.
    if (floorIndex < 0)
        throw engine::IndexOutOfRangeError("DirtyFloorArea: floor index " + std::to_string(floorIndex));
    return RequireFloor(static_cast<std::size_t>(floorIndex)).FindNearestDirt(position, distance, nearest);
}

bool DirtyFloorArea::FindNearestPosition(engine::Vector3 position, const std::unordered_set<int>* excluded,
                                         float maxDistance, int& floorIndex, float& distance,
                                         engine::Vector3& nearest) const {
    // distance serves as both the result and the bound to beat. When nothing is found it is left
    // at maxDistance, with nearest at zero and floorIndex at −1.
    distance = maxDistance;
    nearest = engine::Vector3::Zero();
    floorIndex = -1;
    bool found = false;
    bool hasFallback = false;
    engine::Vector3 fallbackNearest;
    int fallbackIndex = -1;
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        const DirtyFloor& floor = RequireFloor(i);
        // A tile whose nearest corner is no nearer than the best so far cannot win (nor tie first).
        if (!(floor.LowerBoundDistance(position) < distance)) continue;
        float d = 0.0f;
        engine::Vector3 q;
        if (!floor.FindNearestDirt(position, d, q) || !(d < distance)) continue;
        // An excluded tile is remembered without lowering distance, so a farther free tile can
        // still win. With maxDistance 10, excluded dirt at 2 and free dirt at 6, the answer is the
        // free tile at 6.
        if (excluded != nullptr && excluded->contains(floor.FloorIndex())) {
            hasFallback = true;
            fallbackNearest = q;
            fallbackIndex = floor.FloorIndex();
            continue;
        }
        distance = d;
        nearest = q;
        floorIndex = floor.FloorIndex();
        found = true;
    }
    if (found) return true;
    if (!hasFallback) return false;
    nearest = fallbackNearest;
    floorIndex = fallbackIndex;
    return true;
}

bool DirtyFloorArea::FindNearestPosition(engine::Vector3 position, float maxDistance, float& distance,
                                         engine::Vector3& nearest) const {
    int floorIndex = -1;
    // Without an excluded set there is no fallback, so a true result means that distance is really
    // below maxDistance.
    return FindNearestPosition(position, nullptr, maxDistance, floorIndex, distance, nearest);
}

DirtyFloor* DirtyFloorArea::FindNearestFloor(engine::Vector3 position,
                                             const std::unordered_set<int>& excluded, float maxSqrDistance,
                                             float& sqrDistance) const {
    // Both bounds are squared, which spares a square root per tile. A caller with a range of 5
    // passes 25.
    sqrDistance = maxSqrDistance;
    DirtyFloor* best = nullptr;
    DirtyFloor* fallback = nullptr;
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        DirtyFloor& floor = RequireFloor(i);
        // Cleaned tiles drop out before the exclusion test, so the fallback has dirt too.
        if (floor.IsCleaned()) continue;
        if (excluded.contains(floor.FloorIndex())) {
            // No distance is compared here, so the fallback may lie beyond maxSqrDistance. Its own
            // distance is not reported.
            fallback = &floor;
            continue;
        }
        const float d2 = (floor.GetTransform().Position() - position).SqrMagnitude();
        if (d2 < sqrDistance) {
            sqrDistance = d2;
            best = &floor;
        }
    }
    return best != nullptr ? best : fallback;
}

} // namespace game
