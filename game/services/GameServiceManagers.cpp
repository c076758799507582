/*
 * Ties the sound, ad and vibration manager classes to their template addresses; the sound manager
 * alone gets a set-up callback, which hands it a default audio mixer, while the other two need
 * none here.
 */
#include "game/services/GameServiceManagers.h"

#include "engine/audio/AudioMixer.h"
#include "framework/core/ManagerTemplates.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"

namespace game {

void RegisterGameServiceManagers() {
    framework::RegisterManagerTemplate<SoundManager>(
        GameManagerTemplates::SoundManager,
        [](SoundManager& manager) { manager.SetAudioMixer(engine::AudioMixer::CreateDefault()); });
    framework::RegisterManagerTemplate<AdManager>(GameManagerTemplates::AdManager);
    framework::RegisterManagerTemplate<VibrationManager>(GameManagerTemplates::VibrationManager);
}

} // namespace game
