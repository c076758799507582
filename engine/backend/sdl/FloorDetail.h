#pragma once
// A small picture of noise that tiles seamlessly, for the texture of floors: soft blotches in
// red, a fine grain in green, smaller blotches in blue and sparse clumps in alpha. Made once,
// the same every run.

#include <cstdint>
#include <vector>

namespace engine {

// size × size RGBA pixels, row 0 first; size a power of two of at least 8.
std::vector<uint8_t> MakeFloorDetail(int size);

} // namespace engine
