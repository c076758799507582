/*
 * Checks that a running sum reports its floor only when that passes the highest value reported so
 * far, even after a reset.
 */
#include "game/save/WholeUnitTicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::WholeUnitTicker;

TEST(WholeUnitTickerTest, EachNewWholeValueIsReportedOnceAndAResetKeepsTheLastReported) {
    std::vector<int32_t> reported;
    WholeUnitTicker ticker(2, [&](int32_t whole) { reported.push_back(whole); });
    ticker.Add(0); // floor 2 passes the last reported 0
    ticker.Add(0.5f);
    ticker.Add(0.6f); // 3.1
    ticker.Add(0.3f);
    ticker.Add(2.0f); // 5.4: one report, not two
    EXPECT_EQ(reported, (std::vector<int32_t>{2, 3, 5}));
    EXPECT_FLOAT_EQ(ticker.Value(), 5.4f);

    // Clears the sum to 0, not to the starting 2, but keeps the last reported 5. The sum then goes
    // 4.9, 5.1, 6.1, and only the floor 6 is new.
    ticker.Reset();
    EXPECT_EQ(ticker.Value(), 0.0f);
    ticker.Add(4.9f);
    EXPECT_EQ(reported.size(), 3u) << "5 was already reported";
    ticker.Add(0.2f);
    EXPECT_EQ(reported.back(), 5) << "floor 5 does not pass the last reported 5";
    ticker.Add(1.0f);
    EXPECT_EQ(reported.back(), 6);

    WholeUnitTicker quiet(0);
    quiet.Add(3.5f);
    EXPECT_FLOAT_EQ(quiet.Value(), 3.5f) << "without a callback only the sum is kept";
}

} // namespace
