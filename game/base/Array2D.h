/*
 * Holds a grid in one contiguous vector and turns a row and column into a position in it. The
 * constructor from nested lists delegates to the sized one, so both share its size checks. Element
 * access by At or by the call operator goes through Offset, which does the bounds check. No method
 * changes the size; a grid gets a new one only by assignment.
 */
#pragma once
// A rectangular grid of values, h rows by w columns, stored row by row. Element (i, j) is
// row i, column j, both from 0. Access out of the grid throws engine::IndexOutOfRangeError.

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

template <class T> class Array2D {
    static_assert(!std::is_same_v<T, bool>,
                  "Array2D<bool>: std::vector<bool> has no element references; use uint8_t");

public:
    Array2D() = default;
    // rows x columns default values. Negative sizes throw ArgumentOutOfRangeError; more than
    // INT32_MAX elements throw OverflowError.
    Array2D(int32_t rows, int32_t columns) : _rows(rows), _columns(columns) {
        // Tested before the product, because two negative sizes would multiply to a positive
        // count: -2 x -3 gives 6.
        if (rows < 0 || columns < 0) {
            static constexpr auto kNegative = Hide("Array2D: negative size ");
            throw engine::ArgumentOutOfRangeError(kNegative.Reveal() + engine::ToString(rows) + "x" +
                                                  engine::ToString(columns));
        }
        // Widened before multiplying, since the product can exceed 32 bits: 65536 x 65536 is
        // 4294967296, which is then rejected instead of overflowing.
        const int64_t count = static_cast<int64_t>(rows) * columns;
        if (count > std::numeric_limits<int32_t>::max()) {
            static constexpr auto kTooLarge = Hide("Array2D: too many elements ");
            throw engine::OverflowError(kTooLarge.Reveal() + engine::ToString(count));
        }
        // resize value-initialises the new elements, so numbers start at 0.
        _values.resize(static_cast<std::size_t>(count));
    }
    // Row by row; rows of different lengths throw ArgumentError.
    Array2D(std::initializer_list<std::initializer_list<T>> rows)
        : Array2D(static_cast<int32_t>(rows.size()),
                  rows.size() == 0 ? 0 : static_cast<int32_t>(rows.begin()->size())) {
        // The first row fixes the column count, and an empty list gives a 0x0 grid. A row's length
        // is checked before it is copied, so k cannot run past the storage. For {{1, 2, 3}, {4, 5,
        // 6}} the grid is 2x3 and the 4 lands at k = 3.
        std::size_t k = 0;
        for (const auto& row : rows) {
            if (static_cast<int32_t>(row.size()) != _columns) {
                static constexpr auto kRagged = Hide("Array2D: rows of different lengths");
                throw engine::ArgumentError(kRagged.Reveal());
            }
            for (const auto& v : row)
                _values[k++] = v;
        }
    }

    int32_t Rows() const { return _rows; }
    int32_t Columns() const { return _columns; }

    // The reference holds until the grid is assigned to or destroyed, as no method resizes the
    // vector.
    T& At(int32_t i, int32_t j) { return _values[Offset(i, j)]; }
    const T& At(int32_t i, int32_t j) const { return _values[Offset(i, j)]; }
    T& operator()(int32_t i, int32_t j) { return At(i, j); }
    const T& operator()(int32_t i, int32_t j) const { return At(i, j); }

    // The sizes count as well as the values: a 2x3 and a 3x2 grid with the same six values differ.
    friend bool operator==(const Array2D&, const Array2D&) = default;

private:
    std::size_t Offset(int32_t i, int32_t j) const {
        // Row and column are tested separately because a bad pair can still give a position inside
        // the vector: in a 2x3 grid (0, 3) would reach position 3, which belongs to (1, 0).
        if (i < 0 || i >= _rows || j < 0 || j >= _columns) {
            static constexpr auto kOutside = Hide("Array2D: index outside the grid ");
            throw engine::IndexOutOfRangeError(kOutside.Reveal() + "[" + engine::ToString(i) + ", " +
                                               engine::ToString(j) + "] of " + engine::ToString(_rows) + "x" +
                                               engine::ToString(_columns));
        }
        // In a 2x3 grid (1, 2) gives 1 * 3 + 2 = 5, the last element.
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(j);
    }

    int32_t _rows = 0;
    int32_t _columns = 0;
    std::vector<T> _values;
};

} // namespace game
