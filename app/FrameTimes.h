#pragma once
// The frame costs a self-play run reports: each frame's wall time, kept apart for the frames of a
// stage in play and for the others (start-up and scene changes, near an idle engine: the
// baseline), and the time from the start of the process to the first frame of play. A run may
// last for hours, so the times are counted into a fixed histogram, never kept one by one.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace app {

// Counts of durations in buckets spaced by a fixed ratio: a percentile read from it is off by
// less than half a bucket's width (0.5 %) within kLowest..kHighest; shorter and longer times
// count in the first and last bucket. Its size never changes.
class FrameTimeHistogram {
public:
    static constexpr double kLowest = 1e-7; // seconds
    static constexpr double kHighest = 100.0;
    static constexpr double kRatio = 1.01;
    static constexpr std::size_t kBuckets = 2083; // ln(kHighest / kLowest) / ln(kRatio), rounded up

    void Add(double seconds);
    uint64_t Count() const { return _count; }
    // The value below which the share p of the times lie (the floor(p * count)-th smallest), to
    // within the bucket's width; 0 when empty.
    double Percentile(double p) const;

private:
    std::array<uint64_t, kBuckets> _buckets{};
    uint64_t _count = 0;
};

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimes(Clock::time_point processStart) : _processStart(processStart) {}

    // One frame that took seconds; inPlay: a stage was in play during it.
    void Add(double seconds, bool inPlay);
    // "frame 85 us median, 240 us p99 over 30317 frames in play (other frames 40 us median);
    // first frame of play 0.61 s after start; peak memory 142 MB".
    std::string Report() const;

private:
    Clock::time_point _processStart;
    FrameTimeHistogram _inPlay;
    FrameTimeHistogram _other;
    double _firstPlay = -1;
};

} // namespace app
