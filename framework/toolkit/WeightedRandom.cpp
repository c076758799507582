#include "framework/toolkit/WeightedRandom.h"

#include "engine/math/Mathf.h"

#include <limits>

namespace framework {

int32_t WeightedRandom::PickIndex(std::span<const int32_t> weights, float r) {
    // The sum is kept in 64 bits and the total saturated to 32, so that many large weights can
    // neither overflow nor wrap to a negative total.
    int64_t sum = 0;
    for (int32_t w : weights)
        sum += w;
    const int32_t total = static_cast<int32_t>(
        sum > std::numeric_limits<int32_t>::max()
            ? std::numeric_limits<int32_t>::max()
            : (sum < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min() : sum));
    const int32_t threshold = engine::Mathf::FloorToInt(static_cast<float>(total) * r); // single precision
    int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running > threshold) return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace framework
