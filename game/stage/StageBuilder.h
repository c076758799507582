#pragma once
// Builds a stage object from its expanded record: a root holding the floor manager, its floor areas
// (each with its tile records; the tiles themselves appear when the manager is set up), the route
// relay points with their links, the walls (solid boxes on the blocking layer, drawn as boxes), a
// thin solid ground slab under every tile, and the map objects at their places, each with its
// place's id: dirty objects, scraps, boost and treasure-box places, trade and power-up areas
// (drawn as a shower and an arrow pad, with a cage while locked and confetti thrown when a paid
// unlock opens them), shower unlocks (a sign with its unlock zone), stage characters and the
// enemy. None is set up here: the stage manager gathers and sets them up. Places of objects not
// built here (the slime's start, collection items) keep an empty marker object. The floor records
// are checked as they are loaded; a mismatch is logged and the stage is built as it stands.
//
// Place parameters read here (all optional; one that does not fit is logged as a warning and its
// default kept):
//   every built kind: "Turn", degrees about the vertical (dirty objects, scraps, generators);
//   DirtyObject: "Size", one number (a cube, or the ball's diameter) or [x, y, z], each above 0
//     (default 1); "Shape", "Box" (default) or "Sphere"; "Color", [r, g, b] or [r, g, b, a];
//   TreasureBoxGenerator: "AppearPercent", an integer 0 to 100 (default 50);
//   TradeArea, PowerupArea: "Radius" of the trigger, above 0 (default 1);
//   ShowerUnlock: "Radius" of its zone (default 1); "Targets", the ids of the trade and power-up
//     areas it locks (default: the nearest trade area);
//   Human: "Quest", "clean" for a character who owns dirty objects (anything else watches);
//     "DirtyObjects", the ids of the objects it owns (default: the dirty objects nearer to it than
//     to any other such character).
// Dirty objects stand on the floor and are put on the "DirtyObject" layer (named on a free layer
// when none carries the name); scraps lie on it. The enemy lives in the floor area under its place.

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
    // Names every layer a stage's objects use (ground, blocking, dirty objects, valuables, the
    // player slime and the buddies); the world scene calls it before its characters wake, since
    // they take their layer masks then. Returns the ground layer.
    static int EnsureStageLayers();

    static engine::GameObject* Build(const StageRecord& record, engine::Transform* parent);
    // The colour the ground shows where a cleaned tile is hidden (the floor material's clean colour).
    static void SetGroundColor(engine::GameObject& stage, engine::Color color);
};

} // namespace game
