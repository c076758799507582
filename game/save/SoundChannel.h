#pragma once
// The sound manager's mixer channels, also named by the volume settings.

#include <cstdint>

namespace game {

enum class SoundChannel : int32_t { BGM = 0, SE = 1, ENV = 2 };

} // namespace game
