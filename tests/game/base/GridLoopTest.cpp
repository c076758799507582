#include "game/base/GridLoop.h"
#include "game/base/Array2D.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>

using game::Array2D;
using game::GridLoop;

namespace {

TEST(GridLoopTest, FlipRowsReversesTheRowOrder) {
    const Array2D<int> single{{1, 2, 3}};
    EXPECT_EQ(GridLoop::FlipRows(single), single) << "one row: a copy";

    const Array2D<int> grid{{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(GridLoop::FlipRows(grid), (Array2D<int>{{5, 6}, {3, 4}, {1, 2}}));
    EXPECT_EQ(GridLoop::FlipRows(GridLoop::FlipRows(grid)), grid);
}

TEST(GridLoopTest, RotateClockwiseTurnsTheFirstRowIntoTheLastColumn) {
    const Array2D<std::string> source{{"a", "b", "c"}, {"d", "e", "f"}};
    const auto rotated = GridLoop::RotateClockwise(source);
    ASSERT_EQ(rotated.Rows(), 3);
    ASSERT_EQ(rotated.Columns(), 2);
    EXPECT_EQ(rotated(0, 1), source(0, 0));
    EXPECT_EQ(rotated(0, 0), source(1, 0));
    EXPECT_EQ(rotated, (Array2D<std::string>{{"d", "a"}, {"e", "b"}, {"f", "c"}}));

    auto fourTurns = source;
    for (int i = 0; i < 4; ++i)
        fourTurns = GridLoop::RotateClockwise(fourTurns);
    EXPECT_EQ(fourTurns, source);
}

TEST(GridLoopTest, EmptyGridsKeepTheirShape) {
    const Array2D<int> noRows(0, 3);
    const auto rotated = GridLoop::RotateClockwise(noRows);
    EXPECT_EQ(rotated.Rows(), 3);
    EXPECT_EQ(rotated.Columns(), 0);
    EXPECT_EQ(GridLoop::FlipRows(noRows), noRows);
}

TEST(GridLoopTest, GridRejectsBadSizesAndAccessOutside) {
    EXPECT_THROW(Array2D<int>(-1, 2), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Array2D<int>(2, -1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Array2D<int>(1 << 16, 1 << 16), engine::OverflowError);
    EXPECT_THROW((Array2D<int>{{1, 2}, {3}}), engine::ArgumentError);

    Array2D<int> grid(2, 3);
    grid(1, 2) = 9;
    EXPECT_EQ(grid.At(1, 2), 9);
    for (auto [i, j] : {std::pair{2, 0}, std::pair{0, 3}, std::pair{-1, 0}, std::pair{0, -1}})
        EXPECT_THROW(grid.At(i, j), engine::IndexOutOfRangeError) << i << "," << j;
}

} // namespace
