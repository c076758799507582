#pragma once
// Reading the comma-separated values of master rows, and a random collection item.

#include <cstdint>
#include <string_view>

namespace game {

class MasterValueUtil {
public:
    // Parses pieces 0, 1 and 2 of the comma-separated text into a, b and c; further pieces
    // are ignored. Fewer than three pieces, or a piece that is not an integer, throws
    // engine::FormatError (engine::OverflowError past 32 bits); nothing is logged.
    static void ParseIntTriple(std::string_view text, int32_t& a, int32_t& b, int32_t& c);

    // A uniformly drawn collection item ID from the listed category IDs (a category listed
    // twice counts twice), or 0 when they have no item. Draws once from the shared random
    // generator when there is an item. Reads the Collection table of the application's
    // master manager; a piece that is not an integer throws engine::FormatError.
    static void PickRandomCollectionId(std::string_view categoryIds, int32_t& id);

    // The system's API level, read once from the platform's static field and kept; 99 (and
    // an error logged) when it cannot be read, and then kept without reading again.
    static void GetPlatformInt(int32_t& value);
    static void ResetPlatformIntForTests();
};

} // namespace game
