#pragma once
// The framework's sample screens as scenes: a stage-clear screen with a bonus roulette, a shop
// list with locked items and a stage select with a group page and a stage list page. The game
// never opens them; the desktop build opens one with --sample NAME.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct SampleSceneNames {
    static constexpr std::string_view Roulette = "SampleClear";
    static constexpr std::string_view Shop = "SampleShop";
    static constexpr std::string_view StageSelect = "SampleStageSelect";
};

// Registers the three sample scenes (once; later calls do nothing).
void RegisterSampleScenes();
// The short names a person picks a sample by: "roulette", "shop", "stage-select".
std::vector<std::string> SampleNames();
// The scene of a short name, or none.
std::optional<std::string> SampleSceneName(std::string_view sample);

} // namespace framework
