#pragma once
// The path of a shake: offsets from the start value that swing back and forth, drawn
// from the engine's shared Random when the shake is made (so seeded runs repeat).

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// Fills out (reusing its capacity) with max(2, round(vibrato × duration)) + 1 points.
// The first and the last point are zero; each point between is a swing opposite to the
// one before, turned by up to randomness degrees (0..180) and scaled per axis by
// strength. fadeOut makes the swings shrink linearly towards the end.
void BuildShakePath(std::vector<Vector3>& out, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut);

// The offset at t in [0, 1]: straight segments of equal time between the points.
Vector3 SampleShakePath(const std::vector<Vector3>& path, double t);

} // namespace engine
