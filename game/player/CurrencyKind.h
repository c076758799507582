#pragma once
// The two currencies a valuable pays in.

#include <cstdint>

namespace game {

enum class CurrencyKind : int32_t { Money = 0, Gem = 1 };

} // namespace game
