#pragma once
// The arithmetic shared by the player's dirt tank and the buddies' tanks.

#include "engine/math/Mathf.h"

namespace game::DirtTankMath {

// A full tank empties in this many seconds at a trade area.
inline constexpr float kTradeSeconds = 2.5f;

// The smaller of load / capacity and 1. A tank without capacity is full once it holds anything
// and empty otherwise, so the ratio is never NaN.
inline float FillRatio(float load, float capacity) {
    if (capacity <= 0.0f) return load > 0.0f ? 1.0f : 0.0f;
    return engine::Mathf::Min(load / capacity, 1.0f);
}

// What one trade step of frameTime seconds removes: the smaller of frameTime x capacity / 2.5 and
// the load.
inline float TradeStepAmount(float frameTime, float capacity, float load) {
    return engine::Mathf::Min(frameTime * capacity / kTradeSeconds, load);
}

} // namespace game::DirtTankMath
