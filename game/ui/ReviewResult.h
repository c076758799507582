#pragma once
// What the rate-us prompt reports when it closes: the stars the player gave and the gems
// that pays.

#include <cstdint>

namespace game {

struct ReviewResult {
    int32_t Stars = 0;
    int32_t Gems = 0;
};

} // namespace game
