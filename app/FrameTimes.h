#pragma once
// The frame costs a self-play run reports: each frame's wall time, kept apart for the frames of a
// stage in play and for the others (start-up and scene changes, near an idle engine: the
// baseline), and the time from the start of the process to the first frame of play.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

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
    static double Percentile(std::vector<double> values, double p);

    Clock::time_point _processStart;
    std::vector<double> _inPlay;
    std::vector<double> _other;
    double _firstPlay = -1;
};

} // namespace app
