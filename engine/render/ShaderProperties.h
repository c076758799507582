#pragma once
// The material properties the world renderer reads. Game materials use these names for
// the values they want drawn.
//   _Color, else _BaseColor: the flat colour of meshes (white when neither is set).
//   _ColorWeights: a float array, one weight per point of a grid over a flat mesh
//     (1 dirty, 0 clean; point i is at column i mod X, row i div X, x running fastest).
//   _GridSize: a vector (X, 0, Z, 0), the points along the object's local x and z;
//     without it a square grid is assumed.
//   _GridOrigin: a vector (x, y, z, 0), point 0 in the object's local space; without it
//     the corner of the mesh's bounds at its lowest x and z.
//   _GridSpacing: a vector (dx, 0, dz, 0) between neighbouring points; without it the
//     points span the mesh's bounds.
//   _DirtColor: the colour at weight 1 (a mud brown when not set).
//   _FloorColor: the colour at weight 0 (clear when not set: a clean point shows
//     whatever lies under the tile).

#include "engine/math/Color.h"

namespace engine {

struct ShaderProperties {
    static int Color();
    static int BaseColor();
    static int ColorWeights();
    static int GridSize();
    static int GridOrigin();
    static int GridSpacing();
    static int DirtColor();
    static int FloorColor();

    static constexpr engine::Color DefaultDirtColor() { return {0.42f, 0.32f, 0.22f, 1.0f}; }
    static constexpr engine::Color DefaultFloorColor() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

} // namespace engine
