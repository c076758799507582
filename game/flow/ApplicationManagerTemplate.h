#pragma once
// Registers the application manager's template under its address: the manager and, on a
// screen canvas above every scene's, the safe-area container, the processing mask and the
// fade overlay (drawn last, over everything but the start-up logo); on a canvas of its own, the
// no-network dialog; and, on a canvas behind every scene's, the floating stick the manager
// switches on and off.

namespace game {

void RegisterApplicationManager();

} // namespace game
