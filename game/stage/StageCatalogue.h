#pragma once
// The shipped stages and floor materials, registered by address at start-up: every expanded
// record under assets/stages/ becomes an object template at the stage prefix followed by its
// stage's address name (the game manager loads "<prefix><StageAddressName>"), built from the
// record when instantiated; and each world's floor material, the dirt-weight material its tiles
// copy.

#include <string>
#include <vector>

namespace game {

class StageCatalogue {
public:
    // The fixed text in front of a stage's address name.
    static std::string AddressPrefix();
    static std::string StageAddress(const std::string& stageAddressName);
    // The folder under the assets root that holds the expanded records; their layouts are in its
    // "layouts" folder.
    static std::string RecordFolder();
    static std::string LayoutFolder();

    // The stage names with a record shipped, sorted.
    static std::vector<std::string> ShippedStageNames();
    // Registers a template per shipped record and the floor materials; returns the stages.
    static int Register();
    static void RegisterFloorMaterials();
    static const std::vector<std::string>& FloorMaterialAddresses();
};

} // namespace game
