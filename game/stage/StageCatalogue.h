#pragma once
// The shipped stages and floor materials, registered by address at start-up: every stage with an
// expanded record under assets/stages/ or a layout beside them becomes an object template at the
// stage prefix followed by its stage's address name (the game manager loads
// "<prefix><StageAddressName>"), built from the record when instantiated; and each world's floor
// material, the dirt-weight material its tiles copy.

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
    // Registers a template per stage with a record or a layout, and the floor materials; returns
    // the stages. Instantiating one reads its record: a missing record fails naming its file, and
    // a record that gives one id to two places is refused naming the id and the file.
    static int Register();
    static void RegisterFloorMaterials();
    static const std::vector<std::string>& FloorMaterialAddresses();
};

} // namespace game
