#pragma once
// Enumerations that master rows store as their integer values.

#include <cstdint>

namespace game {

// Skin categories. Count is the number of categories, not a category.
enum class SkinCategoryKind : int32_t { Face = 0, Body = 1, Topping = 2, Color = 3, Count = 4 };

// The part of the slime a topping skin is attached to.
enum class ToppingTarget : int32_t { Body = 0, Head = 1, Tail = 2 };

// The status a collection card raises.
enum class CollectionStatusType : int32_t { Size = 0, Speed = 1, Capacity = 2, BuddySize = 3 };

// The ten town buildings by building index, named after the bonus each one gives.
enum class STownStatusKind : int32_t {
    SlimeSizeUp = 0,
    SlimeSpeedUp = 1,
    SlimeCapacityUp = 2,
    SlimeDirtyFullSpeedUp = 3,
    BuddySizeUp = 4,
    BuddySpeedUp = 5,
    TreasureBoxRankUp = 6,
    BoostTimePlus = 7,
    ShowerEfficiencyUp = 8,
    BreakTimeIntervalPlus = 9,
};

inline constexpr int32_t kSTownBuildingCount = 10;

} // namespace game
