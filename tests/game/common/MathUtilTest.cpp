/*
 * Number and vector helpers are checked with fixed inputs, and the random picker with repeated
 * draws. The picker draws from the engine's global random state, so its tests use a fixture that
 * seeds that state before each test and resets it afterwards. The other helpers are called without
 * any setup.
 */
#include "game/common/MathUtil.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Vector3;
using game::MathUtil;

// The bound is applied only in the direction of the move. With the range 0 to 9, 5 + 10 stops at
// 9, but 12 + 0 stays 12 and 12 - 1 gives 11, because a value already outside is not pulled back
// in.
TEST(MathUtilTest, ClampedAddStopsAtTheBoundItWouldPass) {
    struct Case {
        float value, delta, min, max, expected;
    };
    for (const Case c :
         {Case{5, 10, 0, 9, 9}, Case{5, -10, 0, 9, 0}, Case{5, 3, 0, 9, 8}, Case{5, -5, 0, 9, 0},
          Case{12, 0, 0, 9, 12}, Case{-3, 0, 0, 9, -3}, Case{12, -1, 0, 9, 11}}) {
        EXPECT_EQ(MathUtil::ClampedAdd(c.value, c.delta, c.min, c.max), c.expected)
            << c.value << " + " << c.delta << " in [" << c.min << ", " << c.max << "]";
        // The table holds whole numbers, so the casts lose nothing and both versions can share the
        // expected values.
        EXPECT_EQ(MathUtil::ClampedAddInt(static_cast<int32_t>(c.value), static_cast<int32_t>(c.delta),
                                          static_cast<int32_t>(c.min), static_cast<int32_t>(c.max)),
                  static_cast<int32_t>(c.expected));
    }
}

TEST(MathUtilTest, ClampedAddIntNeverOverflows) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The plain sum of these two would not fit in 32 bits, so the room up to the bound has to be
    // compared without adding first, or in a wider type.
    EXPECT_EQ(MathUtil::ClampedAddInt(kMax - 1, kMax, 0, kMax), kMax);
    EXPECT_EQ(MathUtil::ClampedAddInt(kMin + 1, kMin, kMin, 0), kMin);
    EXPECT_EQ(MathUtil::ClampedAddInt(9'999'990, 100, 0, 9'999'999), 9'999'999);
}

// The direction has length one on the ground plane. From (0, 2, 0) to (3, -7, 4) the height
// difference of -9 is dropped, leaving 3 and 4 with length 5, hence 0.6 and 0.8.
TEST(MathUtilTest, DirectionXZIgnoresHeight) {
    EXPECT_EQ(MathUtil::DirectionXZ({1, 0, 1}, {1, 5, 1}), Vector3::Zero());
    const Vector3 d = MathUtil::DirectionXZ({0, 2, 0}, {3, -7, 4});
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_FLOAT_EQ(d.z, 0.8f);
    // A distance this small counts as none, which avoids dividing by a length near zero.
    EXPECT_EQ(MathUtil::DirectionXZ({0, 0, 0}, {0.000001f, 0, 0}), Vector3::Zero());
}

TEST(MathUtilTest, TheNearestPointIsTheEarliestAmongEquals) {
    // An empty list also gives the zero vector, so a caller cannot tell it from a point at the
    // origin.
    EXPECT_EQ(MathUtil::FindNearestPoint({1, 1, 1}, {}), Vector3::Zero());
    // Seen from the origin the distances are 5, 2, 2 and 2, and the first of the three equal ones
    // wins.
    const std::vector<Vector3> points{{5, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 2, 0}};
    EXPECT_EQ(MathUtil::FindNearestPoint({0, 0, 0}, points), (Vector3{0, 0, 2}));
    // Height counts: the point straight above is nearer than the one aside.
    EXPECT_EQ(MathUtil::FindNearestPoint({0, 1.5f, 0}, points), (Vector3{0, 2, 0}));
}

class PickUniqueRandomIntsTest : public ::testing::Test {
protected:
    // A fixed seed makes the draws repeatable, so the loops below give the same result on each
    // run.
    PickUniqueRandomIntsTest() { engine::Random::InitState(1234); }
    ~PickUniqueRandomIntsTest() override { engine::Random::ResetForTests(); }

    static void ExpectDistinctWithin(const std::vector<int32_t>& picked, const std::set<int32_t>& allowed) {
        const std::set<int32_t> distinct(picked.begin(), picked.end());
        EXPECT_EQ(distinct.size(), picked.size()) << "no value twice";
        for (int32_t v : picked)
            EXPECT_TRUE(allowed.contains(v)) << v;
    }
};

// The request for 10 is cut to 3. The repeated 7 is counted once, yet it still costs a place
// although it lies outside 0 to 4.
TEST_F(PickUniqueRandomIntsTest, EveryDistinctExclusionLowersTheCapEvenOutsideTheRange) {
    const std::vector<int32_t> excluded{1, 7, 7};
    for (int round = 0; round < 20; ++round) {
        const auto picked = MathUtil::PickUniqueRandomInts(0, 4, 10, excluded);
        EXPECT_EQ(picked.size(), 3u) << "4 - 0 - 2 + 1, though 4 values are free";
        ExpectDistinctWithin(picked, {0, 2, 3, 4});
    }
}

TEST_F(PickUniqueRandomIntsTest, WithoutExclusionsAFullCountIsAnOrderingOfTheRange) {
    std::set<std::vector<int32_t>> orders;
    for (int round = 0; round < 20; ++round) {
        auto picked = MathUtil::PickUniqueRandomInts(0, 4, 5);
        orders.insert(picked);
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(picked, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    }
    EXPECT_GT(orders.size(), 1u) << "the order is drawn, not fixed";
}

// The upper end is inclusive, so 10 to 12 has three candidates, and 50 single draws are enough to
// meet them all with this seed.
TEST_F(PickUniqueRandomIntsTest, BothEndsCanBeDrawn) {
    std::set<int32_t> seen;
    for (int round = 0; round < 50; ++round) {
        for (int32_t v : MathUtil::PickUniqueRandomInts(10, 12, 1))
            seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{10, 11, 12}));
}

TEST_F(PickUniqueRandomIntsTest, ACapOfZeroOrLessGivesNothing) {
    EXPECT_TRUE(MathUtil::PickUniqueRandomInts(0, 4, 0).empty());
    EXPECT_TRUE(MathUtil::PickUniqueRandomInts(0, 4, -2).empty());
    // A reversed range gives a cap of 1 - 3 + 1 = -1, and excluding all of 0 to 2 gives 2 - 0 - 3
    // + 1 = 0. Both must end in an empty result.
    EXPECT_TRUE(MathUtil::PickUniqueRandomInts(3, 1, 5).empty());
    const std::vector<int32_t> all{0, 1, 2};
    EXPECT_TRUE(MathUtil::PickUniqueRandomInts(0, 2, 5, all).empty());
    // The widest range does not overflow the cap.
    const auto wide = MathUtil::PickUniqueRandomInts(std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max(), 3);
    EXPECT_EQ(wide.size(), 3u);
}

} // namespace
