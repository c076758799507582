#pragma once
// The map objects a stage's builder made from its layout, kept on the stage's root, and their
// set-up when the stage starts. A stand-in for the lists the stage manager will hold: until it
// exists, the world scene calls Setup once the floors are set up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DirtyObject;
class MapBoostItemGenerator;
class MapTreasureBoxGenerator;
class ScrapObject;
class UserData;
struct WorldMasterRow;

class StageObjects final : public engine::Behaviour {
public:
    std::vector<engine::Ref<DirtyObject>>& DirtyObjects() { return _dirtyObjects; }
    std::vector<engine::Ref<ScrapObject>>& ScrapObjects() { return _scrapObjects; }
    std::vector<engine::Ref<MapBoostItemGenerator>>& BoostItemGenerators() { return _boostItemGenerators; }
    std::vector<engine::Ref<MapTreasureBoxGenerator>>& TreasureBoxGenerators() {
        return _treasureBoxGenerators;
    }

    // In the stage manager's order: the dirty objects join the interrupted-stage record (a resumed
    // stage repaints them), the treasure boxes roll or come back, the scraps share scrapPercent of
    // the floor's dirt and join the record, one boost place (or the recorded ones) makes its item;
    // then the dirty objects are checked. The interrupted-stage store must exist.
    void Setup(UserData* userData, const WorldMasterRow* worldRow, int32_t scrapPercent,
               int32_t totalFloorDirtCount);

private:
    std::vector<engine::Ref<DirtyObject>> _dirtyObjects;
    std::vector<engine::Ref<ScrapObject>> _scrapObjects;
    std::vector<engine::Ref<MapBoostItemGenerator>> _boostItemGenerators;
    std::vector<engine::Ref<MapTreasureBoxGenerator>> _treasureBoxGenerators;
};

} // namespace game
