#pragma once
// Stage layouts: the compact, hand-written description of a stage (assets/stages/layouts/) and the
// expanded record the run time reads (assets/stages/), with the expansion from one to the other and
// the checks both must pass. The tool in tools/stage_layout writes the records; the stage loader
// reads them and never computes tile records itself.
//
// A layout (JSON):
//   "Stage": the stage's address name ("Stage_1_1").
//   "Map": the floor, one text per line of tiles as seen from above (the first line is the far
//     side, +z), one character per 1.5-unit tile: '0' to '4' a tile of that floor area, '.' or ' '
//     no tile. The map is centred on the world origin. Areas are numbered from 0 without gaps; the
//     interrupted-stage record keeps five, so at most five.
//   Positions below are in tiles, [column, line] of the map (fractions allowed): [0, 0] is the
//     centre of the first line's first tile; tile edges lie at half tiles (-0.5, 0.5, ...).
//   "BorderWalls" (default true): walls along every edge of the floor without a tile beyond it.
//   "Walls": further walls, [c0, l0, c1, l1] segments along a column or a line.
//   "WallThickness", "WallHeight": world units (0.3 and 1).
//   "CleanRects" [c0, l0, c1, l1] and "CleanCircles" [c, l, radius in tiles]: points inside start
//     clean. Points under walls and within 0.1 of them always start clean (no cleaner can reach
//     them).
//   "RelayPoints": {"Id", "At", "Links": [ids]}; links are made two-way by the expansion.
//   "Places": {"Kind", "Id", "At", "Params"}: where a later object stands (a trade area, a dirty
//     object...); ids are unique over the stage and never 4294967295. The parameters the stage
//     builder reads are listed in StageBuilder.h.

#include "engine/core/Errors.h"
#include "engine/serial/Json.h"
#include "game/stage/DirtyFloorParam.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct StageLayoutRelayPoint {
    std::string Id;
    std::vector<float> At;
    std::vector<std::string> Links;

    template <class V> void VisitFields(V& v) {
        v.Field("Id", Id);
        v.Field("At", At);
        v.Field("Links", Links);
    }
};

struct StageLayoutPlace {
    std::string Kind;
    uint32_t Id = 0;
    std::vector<float> At;
    engine::Json Params;

    template <class V> void VisitFields(V& v) {
        v.Field("Kind", Kind);
        v.Field("Id", Id);
        v.Field("At", At);
        v.Field("Params", Params);
    }
};

struct StageLayoutSource {
    std::string Stage;
    std::vector<std::string> Map;
    bool BorderWalls = true;
    std::vector<std::vector<float>> Walls;
    float WallThickness = 0.3f;
    float WallHeight = 1.0f;
    std::vector<std::vector<float>> CleanRects;
    std::vector<std::vector<float>> CleanCircles;
    std::vector<StageLayoutRelayPoint> RelayPoints;
    std::vector<StageLayoutPlace> Places;

    template <class V> void VisitFields(V& v) {
        v.Field("Stage", Stage);
        v.Field("Map", Map);
        v.Field("BorderWalls", BorderWalls);
        v.Field("Walls", Walls);
        v.Field("WallThickness", WallThickness);
        v.Field("WallHeight", WallHeight);
        v.Field("CleanRects", CleanRects);
        v.Field("CleanCircles", CleanCircles);
        v.Field("RelayPoints", RelayPoints);
        v.Field("Places", Places);
    }
};

// One floor area as the run time builds it: its object at (X, 0, Z), its tiles' records.
struct StageRecordArea {
    int16_t _areaIndex = 0;
    float X = 0.0f;
    float Z = 0.0f;
    int32_t _totalDirtCount = 0;
    std::vector<DirtyFloorParam> _dirtyFloorParams;

    template <class V> void VisitFields(V& v) {
        v.Field("_areaIndex", _areaIndex);
        v.Field("X", X);
        v.Field("Z", Z);
        v.Field("_totalDirtCount", _totalDirtCount);
        v.Field("_dirtyFloorParams", _dirtyFloorParams);
    }
};

// A solid box standing on the floor, on the wall layer: centre (X, Height / 2, Z).
struct StageRecordWall {
    float X = 0.0f;
    float Z = 0.0f;
    float SizeX = 0.0f;
    float SizeZ = 0.0f;
    float Height = 0.0f;

    template <class V> void VisitFields(V& v) {
        v.Field("X", X);
        v.Field("Z", Z);
        v.Field("SizeX", SizeX);
        v.Field("SizeZ", SizeZ);
        v.Field("Height", Height);
    }
};

struct StageRecordRelayPoint {
    std::string Id;
    float X = 0.0f;
    float Z = 0.0f;
    std::vector<std::string> Links;

    template <class V> void VisitFields(V& v) {
        v.Field("Id", Id);
        v.Field("X", X);
        v.Field("Z", Z);
        v.Field("Links", Links);
    }
};

struct StageRecordPlace {
    std::string Kind;
    uint32_t Id = 0;
    float X = 0.0f;
    float Z = 0.0f;
    engine::Json Params;

    template <class V> void VisitFields(V& v) {
        v.Field("Kind", Kind);
        v.Field("Id", Id);
        v.Field("X", X);
        v.Field("Z", Z);
        v.Field("Params", Params);
    }
};

struct StageRecord {
    std::string Stage;
    // The floor's extent in world x and z (tile edges).
    float MinX = 0.0f;
    float MinZ = 0.0f;
    float MaxX = 0.0f;
    float MaxZ = 0.0f;
    std::vector<StageRecordArea> Areas;
    std::vector<StageRecordWall> Walls;
    std::vector<StageRecordRelayPoint> RelayPoints;
    std::vector<StageRecordPlace> Places;

    template <class V> void VisitFields(V& v) {
        v.Field("Stage", Stage);
        v.Field("MinX", MinX);
        v.Field("MinZ", MinZ);
        v.Field("MaxX", MaxX);
        v.Field("MaxZ", MaxZ);
        v.Field("Areas", Areas);
        v.Field("Walls", Walls);
        v.Field("RelayPoints", RelayPoints);
        v.Field("Places", Places);
    }

    int TileCount() const;
};

// One broken rule: where (the stage, and the area, tile, id or line) and what.
struct StageLayoutFault {
    std::string Where;
    std::string Problem;
    std::string ToString() const { return Where + ": " + Problem; }
};

// A layout or record that breaks a rule; the faults name each break.
class StageLayoutError : public engine::Exception {
public:
    explicit StageLayoutError(std::vector<StageLayoutFault> faults);
    const std::vector<StageLayoutFault>& Faults() const { return _faults; }

private:
    std::vector<StageLayoutFault> _faults;
};

class StageLayout {
public:
    // Tile edges and grid points of the expanded tiles.
    static constexpr int kEdgeVertexCount = 30;
    static constexpr int kMaxAreas = 5;
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;

    // The kinds of place a layout may name.
    static const std::vector<std::string>& PlaceKinds();

    // JSON of the wrong shape throws StageLayoutError with one fault naming the member.
    static StageLayoutSource ParseSource(std::string_view text, std::string_view name);
    static StageRecord ParseRecord(std::string_view text, std::string_view name);

    static std::vector<StageLayoutFault> ValidateSource(const StageLayoutSource& source);
    // The record as the run time relies on it: counts, bits, ids, tiles on the 1.5 grid.
    static std::vector<StageLayoutFault> ValidateRecord(const StageRecord& record);
    // The part of ValidateRecord that the interrupted-stage record relies on: every place has an
    // id of its own (never 4294967295), since the record finds the objects by it.
    static std::vector<StageLayoutFault> ValidatePlaceIds(const StageRecord& record);

    // Validates the layout, expands it and validates the result; StageLayoutError on any fault.
    static StageRecord Expand(const StageLayoutSource& source);

    // The record's text as committed: one line per tile, wall, relay point and place.
    static std::string FormatRecord(const StageRecord& record);
};

} // namespace game
