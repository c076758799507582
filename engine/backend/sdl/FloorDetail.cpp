/*
 * Fills an RGBA picture with four independent noise patterns, one a channel. Mix scrambles bits,
 * Lattice turns a grid point into a repeatable number, and Value blends the grid points around a
 * position. Nothing is kept between calls, so a size gives the same bytes each time.
 */
#include "engine/backend/sdl/FloorDetail.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A lattice value in [0, 1), wrapping every `period` cells so the picture tiles.
float Lattice(int x, int y, int period, uint32_t seed) {
    // The second modulo brings negatives into range: with a period of 4, x = -1 becomes 3 and x =
    // 4 becomes 0.
    const auto wx = static_cast<uint32_t>(((x % period) + period) % period);
    const auto wy = static_cast<uint32_t>(((y % period) + period) % period);
    // Keeps 24 bits, which a float holds exactly, so the division cannot round up to 1.
    return static_cast<float>(Mix(wx * 73856093u ^ wy * 19349663u ^ seed) & 0xFFFFFFu) / 16777216.0f;
}

// Eases 0..1 with a zero slope at both ends, which hides the cell edges; 0.5 stays 0.5.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise over `cells` cells across the picture, in [0, 1).
float Value(float u, float v, int cells, uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(ix)), fy = Smooth(y - static_cast<float>(iy));
    // In the last cell ix + 1 wraps to column 0, which makes opposite edges meet.
    const float a = Lattice(ix, iy, cells, seed), b = Lattice(ix + 1, iy, cells, seed);
    const float c = Lattice(ix, iy + 1, cells, seed), d = Lattice(ix + 1, iy + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

uint8_t Byte(float v) {
    // Clamped before the cast; adding 0.5 rounds, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

std::vector<uint8_t> MakeFloorDetail(int size) {
    size = std::max(8, size);
    std::vector<uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            // The weights add up to 1, so the sum keeps the range of a single layer.
            const float blotch =
                Value(u, v, 4, 1) * 0.6f + Value(u, v, 8, 2) * 0.3f + Value(u, v, 16, 3) * 0.1f;
            // One lattice point a pixel, with no blending between neighbours.
            const float grain = Lattice(x, y, size, 4);
            const float small = Value(u, v, 16, 5) * 0.7f + Value(u, v, 32, 6) * 0.3f;
            const float clumps = Value(u, v, 12, 7);
            uint8_t* p = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                               static_cast<std::size_t>(x)) *
                              4];
            p[0] = Byte(blotch);
            p[1] = Byte(grain);
            p[2] = Byte(small);
            p[3] = Byte(clumps);
        }
    }
    return out;
}

} // namespace engine
