#pragma once
// The round shapes the scene builder places: a sphere and a slime's blob, both filling the
// box from -1 to 1, with smooth normals. Each triangle's cross product (b - a) × (c - a)
// points out of the shape, so a backend can leave out back faces.

#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UnitShape {
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<uint32_t> Indices;
};

// Radius 1 about the origin.
const UnitShape& UnitSphere();
// A drop sitting on its flat-ish bottom: round on top, wider low down, touching y = -1 in a
// broad, gently curved sole (a soft body at rest on the floor).
const UnitShape& UnitBlob();

} // namespace engine
