/*
 * Turns integer lists into comma-separated text and back, keeping what is readable before the
 * first bad piece.
 */
#include "game/save/IntListText.h"

#include "engine/core/Format.h"

namespace game {

std::vector<int32_t> IntListText::ParsePrefix(std::string_view text, bool& complete) {
    std::vector<int32_t> values;
    complete = true;
    for (const std::string& piece : engine::Split(text, ',', true)) {
        int32_t value = 0;
        if (!engine::TryParseInt(piece, value)) {
            complete = false;
            // "4,7,x,9" gives 4 and 7: skipping only the bad piece would move 9 to another index.
            break;
        }
        values.push_back(value);
    }
    return values;
}

std::string IntListText::Join(const std::vector<int32_t>& values) {
    return engine::Join(",", values);
}

} // namespace game
