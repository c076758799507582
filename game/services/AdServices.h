#pragma once
// What the ad, countdown and analytics code reaches through the application manager: the
// context's ad manager, the one event log manager, the movie-capturing mode and the virtual
// joystick switch. The application manager fills these while it starts and clears them when
// it goes; until then they read as none, false and a switch that does nothing. Main thread
// only.
#include <functional>

namespace game {

class AdManager;
class EventLogManager;

class AdServices {
public:
    // Not owned; null while no ad manager is published (or once it is destroyed).
    static AdManager* GetAdManager();
    static void SetAdManager(AdManager* manager);
    // Not owned; the owner clears it before it goes.
    static EventLogManager* GetEventLogManager();
    static void SetEventLogManager(EventLogManager* manager);
    // While set, interstitial countdowns never come due.
    static bool IsMovieCapturing();
    static void SetMovieCapturing(bool capturing);
    static void SetVirtualJoystickEnable(bool enable);
    static void SetVirtualJoystickHandler(std::function<void(bool)> handler);
    static void ResetForTests();
};

} // namespace game
