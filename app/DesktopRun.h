#pragma once
// The game executable's desktop mode: the boot in a window.

#include "app/AppOptions.h"

namespace app {

// Runs until the window closes or --frames runs out, then shuts down and prints the
// run's summary. Exit code 2 when no window can be opened.
int RunDesktop(const AppOptions& options);

} // namespace app
