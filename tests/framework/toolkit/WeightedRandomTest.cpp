/*
 * Checks the weighted pick with fixed values of r, then with many random draws. The weights lie
 * end to end as half-open intervals, and r times their total selects the interval, with -1 when
 * none holds it. Edge cases cover zero weights, empty lists, r outside the unit interval and
 * totals too large for 32 bits.
 */
#include "framework/toolkit/WeightedRandom.h"

#include "engine/core/Errors.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using framework::WeightedRandom;

namespace {

TEST(WeightedRandomTest, PicksTheIndexWhoseCumulativeIntervalHoldsRTimesTheTotal) {
    const std::vector<int32_t> sevenOnes(7, 1);
    const std::vector<int32_t> mixed = {2, 0, 3, 5};
    struct Case {
        const std::vector<int32_t>* weights;
        float r;
        int32_t expected;
    };
    // The mixed weights total 10 and their intervals end at 2, 2, 5 and 10. So r = 0.2 gives 2,
    // which is past index 0, skips the empty interval of index 1 and lands on index 2.
    const Case cases[] = {
        {&sevenOnes, 0.5f, 3},  {&sevenOnes, 0.0f, 0}, {&sevenOnes, 1.0f, -1},
        {&sevenOnes, 0.99f, 6}, {&mixed, 0.0f, 0},     {&mixed, 0.19f, 0}, // 1.9 → 1, still in [0, 2)
        {&mixed, 0.2f, 2},      {&mixed, 0.49f, 2},    {&mixed, 0.5f, 3},
        {&mixed, 0.999f, 3},    {&mixed, -0.5f, 0}, // below 0: the first index, whatever its weight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "r = " << c.r);
        EXPECT_EQ(WeightedRandom::PickIndex(*c.weights, c.r), c.expected);
    }
}

TEST(WeightedRandomTest, ZeroWeightsAreNeverChosenForRInTheUnitInterval) {
    const std::vector<int32_t> weights = {0, 0, 5};
    for (float r = 0; r < 1; r += 0.01f)
        EXPECT_EQ(WeightedRandom::PickIndex(weights, r), 2) << r;
    EXPECT_EQ(WeightedRandom::PickIndex(weights, 0.99999994f), 2);              // the largest float below 1
    EXPECT_EQ(WeightedRandom::PickIndex(std::vector<int32_t>{0, 3}, -0.5f), 0); // weight 0, but r is below 0
}

TEST(WeightedRandomTest, NothingIsChosenFromAnEmptyListOrAZeroTotal) {
    EXPECT_EQ(WeightedRandom::PickIndex({}, 0.5f), -1);
    EXPECT_EQ(WeightedRandom::PickIndex(std::vector<int32_t>{0, 0}, 0.5f), -1);
    // 1.0 * 4 is 4, just outside [0, 4).
    EXPECT_EQ(WeightedRandom::PickIndex(std::vector<int32_t>{4}, 1.0f), -1);
}

TEST(WeightedRandomTest, LargeWeightsNeitherOverflowNorWrapTheTotal) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const std::vector<int32_t> weights = {big, big, big};
    EXPECT_EQ(WeightedRandom::PickIndex(weights, 0.0f), 0);
    // An exact total of three times the maximum would put r = 0.5 in the middle of index 1.
    EXPECT_EQ(WeightedRandom::PickIndex(weights, 0.5f), 0); // the total saturates at the first weight
}

TEST(WeightedRandomTest, UniformDrawsFollowTheWeights) {
    // A fixed seed makes the counts repeatable.
    engine::Random::InitState(12345);
    const std::vector<int32_t> weights = {1, 0, 3, 6};
    int counts[4] = {};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const int32_t index = WeightedRandom::PickIndex(weights, engine::Random::Value());
        // Must stop the test here, since -1 would index before the array.
        ASSERT_GE(index, 0); // the engine's draw is below 1
        ++counts[index];
    }
    EXPECT_EQ(counts[1], 0);
    // Shares are weight over total, here 1 / 10. With 100000 draws the usual spread is below
    // 0.002, so 0.01 leaves ample room.
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.1, 0.01);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.3, 0.01);
    EXPECT_NEAR(counts[3] / static_cast<double>(draws), 0.6, 0.01);
    engine::Random::ResetForTests();
}

} // namespace
