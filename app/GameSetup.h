#pragma once
// Puts the game on the framework's boot: its manager templates and scenes, and the local
// stand-ins' settings the command line asks for.

#include "app/AppOptions.h"

namespace app {

// Once, after framework::RegisterBootScenes and before the first frame.
void RegisterGame(const AppOptions& options);

} // namespace app
