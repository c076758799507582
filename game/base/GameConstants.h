#pragma once
// Values several parts of the game share: the play modes and the scenes they open, the kinds
// of treasure boxes and power-up areas, the floor cleaner's collect periods by clean rate, and
// a few named limits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The scene the player is in: the stage world or the town.
enum class PlayMode : int32_t { World = 0, STown = 1 };

// Spelled "Sliver" as the saved data and the tables know it.
enum class TreasureBoxKind : int32_t { Invalid = -1, Sliver = 0, Gold = 1, STown = 2 };

// What a power-up area offers.
enum class PowerupAreaKind : int32_t { Shower = 0, Upgrade = 1, Both = 2 };

class GameConstants {
public:
    using PlayMode = game::PlayMode;
    using TreasureBoxKind = game::TreasureBoxKind;
    using PowerupAreaKind = game::PowerupAreaKind;

    static constexpr int PlayModeCount = 2;

    // One row: up to which map clean rate the row holds, and the collect period in seconds.
    struct CollectPeriodRow {
        float MaxCleanRate;
        float PeriodSeconds;
    };
    static constexpr std::array<CollectPeriodRow, 5> CollectPeriodTable{{
        {0.5f, 15.0f},
        {0.8f, 12.0f},
        {0.9f, 6.0f},
        {0.95f, 3.0f},
        {1.0f, 1.5f},
    }};

    // The clean rate that already shows as 100 percent.
    static constexpr float FullCleanRate = 0.9992f;
    // Upper bound of money and building money; the float twin stands for an unlimited amount.
    static constexpr int32_t MaxAmount = 9'999'999;
    static constexpr float MaxAmountFloat = 9'999'999.0f;

    // The scene names indexed by play mode: "World" and "STown".
    static std::array<std::string, PlayModeCount> SceneNames();
    // The scene of a play mode; an index that is no play mode fails with IndexOutOfRangeError.
    static std::string GetSceneName(int playMode);
    static std::string GetSceneName(PlayMode mode) { return GetSceneName(static_cast<int>(mode)); }

    // Tag of the player's scene object: "Player".
    static std::string PlayerTag();

    // min(rate / 0.9992, 1): 99.92 percent of the dirt cleaned shows as fully clean.
    static float ToDisplayCleanRate(float rate);

    // The period of the first row whose bound is at least the rate; none above the last bound,
    // where the caller keeps the period it has.
    static std::optional<float> FindCollectPeriod(float cleanRate);
};

} // namespace game
