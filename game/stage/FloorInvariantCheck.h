#pragma once
// The check a stage loader runs on a floor area's authored records before the stage is set up:
// the run time relies on these counts without testing them, so a record that breaks one is logged
// (one error line per mismatch, naming the area and the tile) and play goes on unchanged.
//
// Per tile: both edge counts at least 2; exactly countX x countZ bits; the clean count equal to
// the set bits; the dirt count within 0 and the points; its area index that of its area and its
// floor index its position. Per area: the area's dirt total equal to the tiles' starting dirt
// (the sum of their TotalInitDirtCount, which is what cleaning can take away).

#include "game/stage/DirtyFloorParam.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

class DirtyFloorArea;

class FloorInvariantCheck {
public:
    // The mismatches found, each also logged as an error; empty when the records hold.
    static std::vector<std::string> Check(int areaIndex, int32_t areaTotalDirtCount,
                                          std::span<const DirtyFloorParam> params);
    static std::vector<std::string> Check(const DirtyFloorArea& area);
    // The set bits of a tile's record.
    static int CountSetBits(const ChangeableBitFlag& bits);
};

} // namespace game
