// The frame-time record of a self-play run: percentiles read from its fixed histogram are within
// half a bucket of the exact ones, whatever the spread, and times outside its range land at its
// ends.

#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

using app::FrameTimeHistogram;

// The floor(p * n)-th smallest, as the report defines its percentiles.
double Exact(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto k = std::min(static_cast<std::size_t>(std::floor(p * static_cast<double>(values.size()))),
                            values.size() - 1);
    return values[k];
}

TEST(FrameTimeHistogramTest, PercentilesAreWithinHalfABucketOfTheExactOnes) {
    // Typical frames with a slow tail, a spread over six decades, and one repeated time.
    std::mt19937 random(7);
    std::lognormal_distribution<double> typical(std::log(120e-6), 0.4);
    std::uniform_real_distribution<double> exponent(-6.5, -0.5);
    std::vector<std::vector<double>> cases(3);
    for (int i = 0; i < 20000; ++i) {
        cases[0].push_back(i % 100 == 0 ? 0.012 : typical(random));
        cases[1].push_back(std::pow(10.0, exponent(random)));
    }
    cases[2].assign(5, 0.0004);
    for (const std::vector<double>& values : cases) {
        FrameTimeHistogram histogram;
        for (double v : values)
            histogram.Add(v);
        EXPECT_EQ(histogram.Count(), values.size());
        for (double p : {0.0, 0.5, 0.99, 1.0}) {
            const double exact = Exact(values, p);
            EXPECT_NEAR(histogram.Percentile(p) / exact, 1.0, 0.006) << "p " << p << ", exact " << exact;
        }
    }
}

TEST(FrameTimeHistogramTest, AnEmptyOneReadsZeroAndTimesOutsideTheRangeLandAtItsEnds) {
    FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0.0);
    for (double v : {0.0, -1.0, 1e-12, std::numeric_limits<double>::quiet_NaN()})
        histogram.Add(v);
    for (double v : {1e6, std::numeric_limits<double>::infinity()})
        histogram.Add(v);
    EXPECT_EQ(histogram.Count(), 6u);
    EXPECT_NEAR(histogram.Percentile(0.0) / FrameTimeHistogram::kLowest, 1.0, 0.006);
    EXPECT_NEAR(histogram.Percentile(1.0) / FrameTimeHistogram::kHighest, 1.0, 0.006);
}

TEST(FrameTimesTest, TheReportCountsTheFramesOfPlayApart) {
    app::FrameTimes times(app::FrameTimes::Clock::now());
    times.Add(0.002, false);
    for (int i = 0; i < 3; ++i)
        times.Add(0.0001, true);
    const std::string report = times.Report();
    double median = 0, p99 = 0, other = 0;
    unsigned long long frames = 0;
    ASSERT_EQ(std::sscanf(report.c_str(),
                          "frame %lf us median, %lf us p99 over %llu frames in play (other frames %lf",
                          &median, &p99, &frames, &other),
              4)
        << report;
    EXPECT_EQ(frames, 3u);
    EXPECT_NEAR(median, 100, 1);
    EXPECT_NEAR(p99, 100, 1);
    EXPECT_NEAR(other, 2000, 10);
}

} // namespace
