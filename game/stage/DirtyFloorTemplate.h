#pragma once
// The object template of a floor tile: a flat 1.5 x 1.5 quad (vertex k at column k mod 2, row
// k div 2, matching the tile's UVs), its renderer, a trigger box and the tile component. Areas
// instantiate it by its fixed address.

#include <string>

namespace game {

class DirtyFloorTemplate {
public:
    // The template's address.
    static std::string Address();
    // Registers the template at its address unless something is registered there already.
    static void EnsureRegistered();
};

} // namespace game
