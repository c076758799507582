#pragma once
// Builds a stage object from its expanded record: a root holding the floor manager, its floor areas
// (each with its tile records; the tiles themselves appear when the manager is set up), the route
// relay points with their links, the walls (solid boxes on the blocking layer, drawn as boxes), a
// thin solid ground slab under every tile, the dirty objects, scraps and boost and treasure-box
// places from their places (listed on the root's StageObjects, not yet set up) and an empty marker
// object for every place of an object not built here yet. The floor records are checked as they
// are loaded; a mismatch is logged and the stage is built as it stands.
//
// Place parameters read here (all optional; one that does not fit is logged as a warning and its
// default kept):
//   every built kind: "Turn", degrees about the vertical;
//   DirtyObject: "Size", one number (a cube, or the ball's diameter) or [x, y, z], each above 0
//     (default 1); "Shape", "Box" (default) or "Sphere"; "Color", [r, g, b] or [r, g, b, a];
//   TreasureBoxGenerator: "AppearPercent", an integer 0 to 100 (default 50).
// Dirty objects stand on the floor and are put on the "DirtyObject" layer (named on a free layer
// when none carries the name); scraps lie on it.

#include "engine/math/Color.h"
#include "game/stage/StageLayout.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class StageBuilder {
public:
    // Names of the root's children.
    static std::string FloorsName();
    static std::string RelayPointsName();
    static std::string WallsName();
    static std::string PlacesName();
    static std::string MapObjectsName();

    // Names the blocking layers (walls, obstacles) on free layers of the running engine where no
    // layer carries their names yet; returns the wall layer.
    static int EnsureBlockingLayers();

    static engine::GameObject* Build(const StageRecord& record, engine::Transform* parent);
    // The colour the ground shows where a cleaned tile is hidden (the floor material's clean colour).
    static void SetGroundColor(engine::GameObject& stage, engine::Color color);
};

} // namespace game
