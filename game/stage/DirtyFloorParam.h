#pragma once
// The authored record of one floor tile: its place in its area, the size of its grid of dirt
// points, one bit per point (set = clean) and the counts that say how much dirt it holds. The area
// keeps the records; its tile works on its record in place, so only the clean count and the bits
// ever change at run time. Point i is grid point (i mod countX, i div countX): x runs fastest.
//
// What the run time relies on (see FloorInvariantCheck): both edge counts at least 2, exactly
// countX x countZ bits, the clean count equal to the set bits, the dirt count at most the points.

#include "engine/math/Vector2.h"
#include "game/base/ChangeableBitFlag.h"

#include <cstdint>

namespace game {

struct DirtyFloorParam {
    int16_t _areaIndex = 0;
    int16_t _floorIndex = 0;
    int16_t _edgeVertexCountX = 30;
    int16_t _edgeVertexCountZ = 30;
    int16_t _edgeValidVertexCountX = 30; // authoring only
    int16_t _edgeValidVertexCountZ = 30; // authoring only
    // Points whose bit is set.
    int16_t _totalCleanCount = 0;
    // The tile is cleaned once the clean count reaches this; the nearest-dirt search looks at the
    // point indices below it.
    int16_t _totalDirtCount = 0;
    // Dirty points at the start of the stage.
    int16_t _totalInitDirtCount = 0;
    float _floorValidEdgeSizeX = 1.5f; // authoring only
    float _floorValidEdgeSizeZ = 1.5f; // authoring only
    // (x, z) inside the area.
    engine::Vector2 _localPosition;
    engine::Vector2 _uvOffset;
    ChangeableBitFlag _cleanedFlag;

    int CleanedFlagTotalFlagCount() const { return _cleanedFlag.TotalFlagNum(); }
    int RestDirtyCount() const {
        return static_cast<int>(_totalDirtCount) - static_cast<int>(_totalCleanCount);
    }
    int TotalInitDirtCount() const { return _totalInitDirtCount; }
    // countX x countZ, 0 when either count is below 1.
    int PointCount() const;

    template <class V> void VisitFields(V& v) {
        v.Field("_areaIndex", _areaIndex);
        v.Field("_floorIndex", _floorIndex);
        v.Field("_edgeVertexCountX", _edgeVertexCountX);
        v.Field("_edgeVertexCountZ", _edgeVertexCountZ);
        v.Field("_edgeValidVertexCountX", _edgeValidVertexCountX);
        v.Field("_edgeValidVertexCountZ", _edgeValidVertexCountZ);
        v.Field("_totalCleanCount", _totalCleanCount);
        v.Field("_totalDirtCount", _totalDirtCount);
        v.Field("_totalInitDirtCount", _totalInitDirtCount);
        v.Field("_floorValidEdgeSizeX", _floorValidEdgeSizeX);
        v.Field("_floorValidEdgeSizeZ", _floorValidEdgeSizeZ);
        VisitVector(v, "_localPosition", _localPosition);
        VisitVector(v, "_uvOffset", _uvOffset);
        v.Field("_cleanedFlag", _cleanedFlag);
    }

private:
    // A 2-vector as {"x":..,"y":..}.
    struct XY {
        float x = 0.0f;
        float y = 0.0f;
        template <class V> void VisitFields(V& v) {
            v.Field("x", x);
            v.Field("y", y);
        }
    };
    template <class V> static void VisitVector(V& v, const char* name, engine::Vector2& value) {
        XY xy{value.x, value.y};
        v.Field(name, xy);
        if (v.IsReading()) value = engine::Vector2(xy.x, xy.y);
    }
};

} // namespace game
