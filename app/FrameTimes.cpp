/*
 * Counts each frame's time into one of two histograms, in play or other, and reads the medians and
 * the 99th percentile back from the counts. The buckets widen by a fixed ratio, so the relative
 * error is the same for short and long frames. The report adds the process's peak memory.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

namespace app {

namespace {
// The logarithm of a time over the lowest time, divided by this, gives the number of ratio steps
// between them.
const double kLogRatio = std::log(FrameTimeHistogram::kRatio);
} // namespace

void FrameTimeHistogram::Add(double seconds) {
    std::size_t bucket = 0;
    // Not a number and times below the range count in the first bucket.
    if (seconds > kLowest) {
        // A time of 1 us is ten times kLowest: ln 10 / ln 1.01 is about 231.4, so it counts in
        // bucket 231. The limit is applied before the cast, because a huge or infinite double does
        // not fit an integer.
        const double index = std::floor(std::log(seconds / kLowest) / kLogRatio);
        bucket = static_cast<std::size_t>(std::min(index, static_cast<double>(kBuckets - 1)));
    }
    ++_buckets[bucket];
    ++_count;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (_count == 0) return 0;
    const double clamped = std::clamp(p, 0.0, 1.0);
    // A rank counted from zero: of five times, p = 0.5 gives 2, the third smallest. For p = 1 the
    // product is the count itself, one past the last rank, hence the limit.
    const auto k =
        std::min(static_cast<uint64_t>(std::floor(clamped * static_cast<double>(_count))), _count - 1);
    uint64_t below = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        below += _buckets[i];
        // The bucket's geometric middle: at most half its width from any time in it.
        if (below > k) return kLowest * std::pow(kRatio, static_cast<double>(i) + 0.5);
    }
    // The buckets add up to _count and k is below it, so the loop returns first.
    return kHighest;
}

void FrameTimes::Add(double seconds, bool inPlay) {
    // Taken once, when the first frame in play is added, so that frame's own time is included.
    if (inPlay && _firstPlay < 0)
        _firstPlay = std::chrono::duration<double>(Clock::now() - _processStart).count();
    (inPlay ? _inPlay : _other).Add(seconds);
}

std::string FrameTimes::Report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[320];
    std::snprintf(line, sizeof line,
                  "frame %.0f us median, %.0f us p99 over %llu frames in play (other frames %.0f us median); "
                  "first frame of play %.2f s after start; peak memory %.0f MB",
                  _inPlay.Percentile(0.5) * 1e6, _inPlay.Percentile(0.99) * 1e6,
                  static_cast<unsigned long long>(_inPlay.Count()), _other.Percentile(0.5) * 1e6, _firstPlay,
                  static_cast<double>(usage.ru_maxrss) / 1024.0);
    return line;
}

} // namespace app
