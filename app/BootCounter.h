#pragma once
// The app's own part of the boot, once the context has opened the save store: it counts boots,
// so a value saved by one run is seen to be read by the next, and with --start-at it moves the
// saved progress to another stage.

#include <string_view>

namespace app {

inline constexpr std::string_view BootCountKey = "app.bootCount";

// Adds one to the stored boot count, saves, and logs "boot count: N".
void CountBoot();
// With --start-at W-S: the saved progress starts at world W, stage S (logged).
void StoreStartStage(int world, int stage);

} // namespace app
