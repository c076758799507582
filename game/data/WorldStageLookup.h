#pragma once
// Counting worlds and stages in the application's World table, and reading stored counter
// lists, for the stage progress of the save data.

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class WorldStageLookup {
public:
    // The number of distinct WorldId values. Fails (engine::NullReferenceError) without a
    // master manager or World table, as do the next two.
    static int32_t GetWorldCount();
    // The number of World rows.
    static int32_t GetRowCount();
    // ID of the first row of (worldId, stageNo); -1 when there is none.
    static int32_t GetRowId(int32_t worldId, int32_t stageNo);

    // Exactly length entries from the comma-separated integers stored under key: entry i is
    // stored value i, or 0 past the stored values; values past length are dropped. An absent
    // key gives zeros. A piece that is not an integer (also an empty one) throws
    // engine::FormatError, and a negative length engine::ArgumentOutOfRangeError; values is
    // then unchanged.
    static void LoadIntArray(std::string_view key, int32_t length, std::vector<int32_t>& values);
};

} // namespace game
