#pragma once
// A floor area of a stage: it holds the authored records of its tiles and, at stage set-up,
// creates one tile per record under itself, in record order (the record at position i is floor
// i). Afterwards it answers for the floor manager how much dirt it counts for, whether a tile is
// cleaned, whether a point lies within it, where its nearest dirt is and which uncleaned tile is
// nearest. Its transform, like its tiles, is unrotated and unscaled.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/stage/DirtyFloorParam.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace game {

class DirtyFloor;
class UserData;

class DirtyFloorArea final : public engine::Behaviour {
public:
    // Scene data. The records must not be replaced once the tiles are set up: the tiles work on
    // them in place.
    int16_t AreaIndex() const { return _areaIndex; }
    void SetAreaIndex(int16_t index) { _areaIndex = index; }
    // Authoring only: where the area's dirt weight volumes sit.
    engine::Transform* MapRoot() const { return _mapRoot.Get(); }
    void SetMapRoot(engine::Transform* root) { _mapRoot = root; }
    const std::vector<engine::Ref<engine::Transform>>& DirtInitializersRoots() const {
        return _dirtInitializersRoots;
    }
    void SetDirtInitializersRoots(std::vector<engine::Ref<engine::Transform>> roots) {
        _dirtInitializersRoots = std::move(roots);
    }
    float totalFloorSizeX = 5.0f; // authoring only
    float totalFloorSizeZ = 5.0f; // authoring only
    int32_t TotalDirtCount() const { return _totalDirtCount; }
    void SetTotalDirtCount(int32_t count) { _totalDirtCount = count; }
    std::vector<DirtyFloorParam>& DirtyFloorParams() { return _dirtyFloorParams; }
    const std::vector<DirtyFloorParam>& DirtyFloorParams() const { return _dirtyFloorParams; }
    void SetDirtyFloorParams(std::vector<DirtyFloorParam> params) { _dirtyFloorParams = std::move(params); }

    // Loads the floor material, creates and sets up the tiles one after another, then applies the
    // interrupted-stage record. A failed load or a cancellation ends the task; the tiles made so
    // far stay.
    engine::Task<> SetupAsync(UserData* userData, std::string floorMaterialResName,
                              engine::CancellationToken ct);
    // On a new stage sizes the area's record (one category per tile) first; then every tile
    // copies its bits into the record, or on a resumed stage takes them from it.
    void ApplyInterruptionData();

    // True for an index outside the tiles.
    bool IsCleaned(int floorIndex) const;
    // Strictly inside the box of the tile centres, in x and z.
    bool IsInFloorArea(engine::Vector3 position) const;
    // The nearest dirt of one tile; the index must be that of a tile (engine::IndexOutOfRangeError).
    bool FindNearestPosition(int floorIndex, engine::Vector3 position, float& distance,
                             engine::Vector3& nearest) const;
    // The nearest dirt nearer than maxDistance, passing over the excluded tiles unless nothing else
    // is found: then the last excluded tile with dirt that near, reported at maxDistance.
    bool FindNearestPosition(engine::Vector3 position, const std::unordered_set<int>* excluded,
                             float maxDistance, int& floorIndex, float& distance,
                             engine::Vector3& nearest) const;
    bool FindNearestPosition(engine::Vector3 position, float maxDistance, float& distance,
                             engine::Vector3& nearest) const;
    // The uncleaned tile whose centre is nearest (squared distance below the bound), else the last
    // uncleaned excluded tile, else none. sqrDistance is lowered only by tiles not excluded.
    DirtyFloor* FindNearestFloor(engine::Vector3 position, const std::unordered_set<int>& excluded,
                                 float maxSqrDistance, float& sqrDistance) const;

    // The tiles in record order (after set-up).
    int FloorCount() const { return static_cast<int>(_floors.size()); }
    DirtyFloor* Floor(int floorIndex) const;
    engine::Vector3 MinFloorPosition() const { return _minFloorPosition; }
    engine::Vector3 MaxFloorPosition() const { return _maxFloorPosition; }

private:
    DirtyFloor& RequireFloor(std::size_t i) const;

    int16_t _areaIndex = 0;
    engine::Ref<engine::Transform> _mapRoot;
    std::vector<engine::Ref<engine::Transform>> _dirtInitializersRoots;
    int32_t _totalDirtCount = 0;
    std::vector<DirtyFloorParam> _dirtyFloorParams;

    UserData* _userData = nullptr;
    std::vector<engine::Ref<DirtyFloor>> _floors;
    engine::Vector3 _minFloorPosition = engine::Vector3::Zero();
    engine::Vector3 _maxFloorPosition = engine::Vector3::Zero();
};

} // namespace game
