/*
 * Counts a tile's grid points in int: 30 x 30 gives 900, without int16_t overflow.
 */
#include "game/stage/DirtyFloorParam.h"

namespace game {

int DirtyFloorParam::PointCount() const {
    if (_edgeVertexCountX < 1 || _edgeVertexCountZ < 1) return 0;
    return static_cast<int>(_edgeVertexCountX) * static_cast<int>(_edgeVertexCountZ);
}

} // namespace game
