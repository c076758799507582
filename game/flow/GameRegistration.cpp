#include "game/flow/GameRegistration.h"

#include "engine/audio/AudioClipRegistry.h"
#include "game/flow/ApplicationManagerTemplate.h"
#include "game/flow/GameScenes.h"
#include "game/player/PlayerRegistration.h"
#include "game/services/LocalizedText.h"
#include "game/stage/StageAreaRegistration.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StageItemTemplates.h"
#include "game/ui/StartupLogoManager.h"

namespace game {

void RegisterGameFlow() {
    RegisterApplicationManager();
    RegisterStartupLogoManager();
    RegisterGameScenes();
    RegisterPlayer();
    RegisterStageItemTemplates();
    RegisterStageAreas();
    RegisterStageCharacters();
    StringTables::LoadFromAssets();
    // The game's sounds, by their names.
    engine::AudioClipRegistry::RegisterWavFolder("audio");
    // The stages under assets/stages, by address, and the worlds' floor materials.
    StageCatalogue::Register();
}

} // namespace game
