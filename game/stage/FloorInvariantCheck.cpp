/*
 * Compares the counts stored in a floor area's tile records with what the records themselves add
 * up to. The overload taking an area only unpacks it for the one that does the work, which tests
 * each tile, sums the starting dirt and compares that sum with the area's total last. Mismatches
 * are gathered first, then logged and returned in the same order; nothing is corrected.
 */
#include "game/stage/FloorInvariantCheck.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/stage/DirtyFloorArea.h"

#include <bit>

namespace game {

namespace {
constexpr auto kEdgeCounts = Hide("Floor area {0}, tile {1}: edge counts {2} x {3}, both must be at least 2");
constexpr auto kBitCount = Hide("Floor area {0}, tile {1}: {2} bits for a grid of {3} points");
constexpr auto kCleanCount = Hide("Floor area {0}, tile {1}: clean count {2} but {3} bits are set");
constexpr auto kDirtCount = Hide("Floor area {0}, tile {1}: dirt count {2} outside 0 to {3} points");
constexpr auto kAreaIndex = Hide("Floor area {0}, tile {1}: the record names area {2}");
constexpr auto kFloorIndex = Hide("Floor area {0}, tile {1}: the record names floor {2}");
constexpr auto kAreaTotal = Hide("Floor area {0}: dirt total {1} but its tiles start with {2} dirty points");

using engine::Format;

// Widens to the type the tile index already has, so that the numbers passed to Format are all
// 64-bit.
int64_t Int(int value) {
    return value;
}
} // namespace

// Counts word by word, 32 flags in each, and stops at the first word that lies wholly past the
// flag count. A count of 0 therefore gives 0 whatever the words hold.
int FloorInvariantCheck::CountSetBits(const ChangeableBitFlag& bits) {
    const int total = bits.TotalFlagNum();
    const std::vector<uint32_t>& words = bits.Words();
    int count = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const int first = static_cast<int>(w) * 32;
        if (first >= total) break;
        uint32_t word = words[w];
        const int valid = total - first;
        // With 40 flags the second word starts at 32, so 8 bits are valid and the mask is 0xFF. A
        // full word must skip the mask, because shifting a 32-bit value by 32 is undefined.
        if (valid < 32) word &= (1u << valid) - 1u; // bits past the count are no flags
        count += std::popcount(word);
    }
    return count;
}

// No test ends the loop early, so one tile can add several lines. With no tiles, only an area
// total of 0 passes.
std::vector<std::string> FloorInvariantCheck::Check(int areaIndex, int32_t areaTotalDirtCount,
                                                    std::span<const DirtyFloorParam> params) {
    std::vector<std::string> found;
    int64_t initDirt = 0;
    for (std::size_t i = 0; i < params.size(); ++i) {
        const DirtyFloorParam& p = params[i];
        const int64_t tile = static_cast<int64_t>(i);
        const int countX = p._edgeVertexCountX;
        const int countZ = p._edgeVertexCountZ;
        if (countX < 2 || countZ < 2)
            found.push_back(Format(kEdgeCounts.Reveal(), Int(areaIndex), tile, Int(countX), Int(countZ)));
        const int points = p.PointCount();
        // A tile with 3 by 4 edge points needs exactly 12 flags.
        if (p.CleanedFlagTotalFlagCount() != points)
            found.push_back(Format(kBitCount.Reveal(), Int(areaIndex), tile,
                                   Int(p.CleanedFlagTotalFlagCount()), Int(points)));
        const int set = CountSetBits(p._cleanedFlag);
        if (p._totalCleanCount != set)
            found.push_back(
                Format(kCleanCount.Reveal(), Int(areaIndex), tile, Int(p._totalCleanCount), Int(set)));
        if (p._totalDirtCount < 0 || p._totalDirtCount > points)
            found.push_back(
                Format(kDirtCount.Reveal(), Int(areaIndex), tile, Int(p._totalDirtCount), Int(points)));
        if (p._areaIndex != areaIndex)
            found.push_back(Format(kAreaIndex.Reveal(), Int(areaIndex), tile, Int(p._areaIndex)));
        if (p._floorIndex != static_cast<int>(i))
            found.push_back(Format(kFloorIndex.Reveal(), Int(areaIndex), tile, Int(p._floorIndex)));
        // Added up even for a tile that failed a test above. The sum is 64-bit, so adding many
        // tiles' counts does not overflow: tiles starting with 30 and 12 dirty points need an area
        // total of 42.
        initDirt += p._totalInitDirtCount;
    }
    if (initDirt != areaTotalDirtCount)
        found.push_back(
            Format(kAreaTotal.Reveal(), Int(areaIndex), static_cast<int64_t>(areaTotalDirtCount), initDirt));
    for (const std::string& line : found)
        engine::Debug::LogError(line);
    return found;
}

std::vector<std::string> FloorInvariantCheck::Check(const DirtyFloorArea& area) {
    return Check(area.AreaIndex(), area.TotalDirtCount(), area.DirtyFloorParams());
}

} // namespace game
