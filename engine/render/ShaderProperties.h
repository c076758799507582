#pragma once
// The material properties the world renderer reads. Game materials use these names for
// the values they want drawn.
//   _Color, else _BaseColor: the flat colour of meshes (white when neither is set).
//   _ColorWeights: a float array, one weight per point of a grid over a flat mesh
//     (1 dirty, 0 clean; point i is at column i mod X, row i div X, x running fastest).
//   _GridSize: a vector (X, 0, Z, 0), the points along the mesh's x and z; without it a
//     square grid is assumed.
//   _DirtColor: the colour at weight 1; _FloorColor: the colour at weight 0.

namespace engine {

struct ShaderProperties {
    static int Color();
    static int BaseColor();
    static int ColorWeights();
    static int GridSize();
    static int DirtColor();
    static int FloorColor();
};

} // namespace engine
