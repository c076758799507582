#pragma once
// The floor materials of the worlds, by the addresses the world rows name: each draws the tile
// from its weights, a clean point in the world's floor colour and a dirty one in its dirt colour.

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace game {

class FloorMaterials {
public:
    struct Entry {
        std::string Address;
        engine::Color FloorColor; // weight 0
        engine::Color DirtColor;  // weight 1
    };

    // Every floor material that ships, in world order.
    static std::vector<Entry> All();
    // Registers each address that has nothing registered yet; a load makes a new material.
    static void EnsureRegistered();
};

} // namespace game
