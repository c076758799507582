#pragma once
// The app's own part of the boot, once the context has opened the save store: it counts boots,
// so a value saved by one run is seen to be read by the next, and with --start-at it moves the
// saved progress to another stage.

#include <string_view>

namespace framework {
class GameSystemScene;
}

namespace app {

struct AppOptions;

inline constexpr std::string_view BootCountKey = "app.bootCount";

// Adds the app's boot steps to the system scene's initialisation, so the headless and the desktop
// run boot alike: one more on the stored boot count (saved, logged "boot count: N"), and with
// --start-at W-S the saved progress moved to world W, stage S (saved, logged).
void AddBootSteps(framework::GameSystemScene& scene, const AppOptions& options);

} // namespace app
