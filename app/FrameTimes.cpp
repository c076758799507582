#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

namespace app {

void FrameTimes::Add(double seconds, bool inPlay) {
    if (inPlay && _firstPlay < 0)
        _firstPlay = std::chrono::duration<double>(Clock::now() - _processStart).count();
    (inPlay ? _inPlay : _other).push_back(seconds);
}

double FrameTimes::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto k = static_cast<std::size_t>(std::min<double>(
        std::floor(p * static_cast<double>(values.size())), static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

std::string FrameTimes::Report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[320];
    std::snprintf(line, sizeof line,
                  "frame %.0f us median, %.0f us p99 over %zu frames in play (other frames %.0f us median); "
                  "first frame of play %.2f s after start; peak memory %.0f MB",
                  Percentile(_inPlay, 0.5) * 1e6, Percentile(_inPlay, 0.99) * 1e6, _inPlay.size(),
                  Percentile(_other, 0.5) * 1e6, _firstPlay, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return line;
}

} // namespace app
