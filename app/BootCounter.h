#pragma once
// The app's own part of the boot: it counts boots in the save store, once the context
// has opened the store, so a value saved by one run is seen to be read by the next.

#include <string_view>

namespace app {

inline constexpr std::string_view BootCountKey = "app.bootCount";

// Adds one to the stored boot count, saves, and logs "boot count: N".
void CountBoot();

} // namespace app
