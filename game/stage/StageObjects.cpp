/*
 * Runs the stage-start set-up over the four object lists in a fixed order, passing each kind only
 * the inputs it needs.
 */
#include "game/stage/StageObjects.h"

#include "game/data/WorldServiceMasters.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/DirtyObjectInvariantCheck.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"

namespace game {

void StageObjects::Setup(UserData* userData, const WorldMasterRow* worldRow, int32_t scrapPercent,
                         int32_t totalFloorDirtCount) {
    // Raw pointers gathered for the closing check and used only within this call. A reference that
    // yields null is left out of both the set-up and the check.
    std::vector<const DirtyObject*> dirty;
    for (const engine::Ref<DirtyObject>& ref : _dirtyObjects) {
        DirtyObject* object = ref.Get();
        if (object == nullptr) continue;
        object->ApplyInterruptionData();
        dirty.push_back(object);
    }
    MapTreasureBoxGenerator::SetupAll(_treasureBoxGenerators, userData);
    ScrapObject::SetupAll(_scrapObjects, scrapPercent, totalFloorDirtCount);
    MapBoostItemGenerator::SetupAll(_boostItemGenerators, userData, worldRow);
    DirtyObjectInvariantCheck::Check(dirty);
}

} // namespace game
