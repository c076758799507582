#pragma once
// The object templates the stage's map objects load by address, drawn from shapes and colours:
// the boost item, the silver and gold treasure boxes, a scrap, the collection items, the appear
// effects of the three catchable kinds, the release effect and the dirty objects' clean effect;
// and the places where they are put in a stage, made from a plain list so that a stage layout can
// hand them over.
//
// RegisterStageItemTemplates registers every fixed address unless something is there already;
// the game's start-up calls it once, tests per engine.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/data/CollectionSkinTownMasters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DirtyObject;
class MapBoostItemGenerator;
class MapTreasureBoxGenerator;
class ScrapObject;

void RegisterStageItemTemplates();
// The template of one collection item at its row's address (a coloured ball), unless something is
// registered there already.
void EnsureCollectionItemTemplate(const CollectionMasterRow& row);

// The shape of a dirty object made from a layout.
enum class DirtyObjectShape : int32_t { Box = 0, Sphere = 1 };

// One thing a stage layout places, in the stage's own space.
struct MapObjectPlacement {
    uint32_t UId = 0xFFFFFFFFu;
    engine::Vector3 Position;
    engine::Vector3 EulerAngles;
    engine::Vector3 Scale = engine::Vector3::One();
};
struct DirtyObjectPlacement : MapObjectPlacement {
    DirtyObjectShape Shape = DirtyObjectShape::Box;
    // Size of the box (or the ball's diameter in x) before the scale.
    engine::Vector3 Size = engine::Vector3::One();
    engine::Color Color{0.8f, 0.7f, 0.5f, 1.0f};
};
struct TreasureBoxPlacement : MapObjectPlacement {
    int32_t AppearPercent = 50;
};

class StageMapObjects {
public:
    // Each makes one object under parent from its placement; the made component is returned.
    // Dirty objects get a trigger box around their shape; the rest are the bare generator places
    // or a scrap from its template.
    static DirtyObject& CreateDirtyObject(engine::Transform& parent, const DirtyObjectPlacement& placement);
    static ScrapObject& CreateScrap(engine::Transform& parent, const MapObjectPlacement& placement);
    static MapBoostItemGenerator& CreateBoostItemGenerator(engine::Transform& parent,
                                                           const MapObjectPlacement& placement);
    static MapTreasureBoxGenerator& CreateTreasureBoxGenerator(engine::Transform& parent,
                                                               const TreasureBoxPlacement& placement);

    static std::string ScrapAddress();
    // The material every dirty object of a layout starts from (its rim properties set).
    static std::string DirtyObjectMaterialAddress();
};

} // namespace game
