#pragma once
// The services the application manager hands on to scene components: the sound and
// vibration managers, the game's remote configuration and whether start-up has finished.
// The application manager fills these while it starts; until then they read as none and
// false. Main thread only.
#include "engine/core/Ref.h"

namespace game {

class GameRemoteConfig;
class SoundManager;
class VibrationManager;

class AppServices {
public:
    static SoundManager* GetSoundManager();
    static void SetSoundManager(SoundManager* manager);
    // Not owned; the owner clears it before it goes.
    static VibrationManager* GetVibrationManager();
    static void SetVibrationManager(VibrationManager* manager);
    static const GameRemoteConfig* RemoteConfig();
    static void SetRemoteConfig(const GameRemoteConfig* config);
    static bool IsInitialized();
    static void SetInitialized(bool initialized);
    static void ResetForTests();
};

} // namespace game
