#pragma once
// Grid reshaping and the in-place shuffle on the engine's shared random generator.

#include "engine/math/Random.h"
#include "game/base/Array2D.h"
#include "game/base/Shuffle.h"

#include <cstdint>
#include <vector>

namespace game {

class GridLoop {
public:
    // result(h - 1 - i, j) = source(i, j): the row order reversed.
    template <class T> static Array2D<T> FlipRows(const Array2D<T>& source) {
        const int32_t h = source.Rows();
        const int32_t w = source.Columns();
        Array2D<T> result(h, w);
        for (int32_t i = 0; i < h; ++i) {
            for (int32_t j = 0; j < w; ++j)
                result(h - 1 - i, j) = source(i, j);
        }
        return result;
    }

    // A quarter turn clockwise: h by w becomes w by h with result(j, h - 1 - i) = source(i, j),
    // so the first source row becomes the last result column.
    template <class T> static Array2D<T> RotateClockwise(const Array2D<T>& source) {
        const int32_t h = source.Rows();
        const int32_t w = source.Columns();
        Array2D<T> result(w, h);
        for (int32_t i = 0; i < h; ++i) {
            for (int32_t j = 0; j < w; ++j)
                result(j, h - 1 - i) = source(i, j);
        }
        return result;
    }

    // In place, drawing from engine::Random: the game's other users of the shared generator
    // see a different sequence afterwards.
    template <class T> static void Shuffle(std::vector<T>& list) {
        FisherYatesShuffle(list, [](int32_t n) { return engine::Random::Range(0, n); });
    }
};

} // namespace game
