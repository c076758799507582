#pragma once
// Picks an index from integer weights for a value r in [0, 1): index i is chosen when r × total
// falls in its cumulative interval, so with r uniform each index comes with probability
// weight / total and weight-0 entries never come. -1 means that nothing was chosen: an empty list,
// a total of 0, or r × total reaching the total (r = 1). Callers guard -1.

#include <cstdint>
#include <span>

namespace framework {

class WeightedRandom {
public:
    static int32_t PickIndex(std::span<const int32_t> weights, float r);
};

} // namespace framework
