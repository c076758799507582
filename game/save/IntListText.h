#pragma once
// The saved form of integer lists: decimal values joined with ','. Reading is tolerant, so
// that an edited or cut-off text cannot stop the progress from loading.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class IntListText {
public:
    // The values before the first piece that is not a decimal integer (an empty piece
    // included); complete is false when such a piece stopped the reading.
    static std::vector<int32_t> ParsePrefix(std::string_view text, bool& complete);
    static std::string Join(const std::vector<int32_t>& values);
};

} // namespace game
