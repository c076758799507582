#include "game/base/GameConstants.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

#include <algorithm>

namespace game {
namespace {
constexpr auto kWorldScene = Hide("World");
constexpr auto kTownScene = Hide("STown");
constexpr auto kPlayerTag = Hide("Player");
} // namespace

std::array<std::string, GameConstants::PlayModeCount> GameConstants::SceneNames() {
    return {kWorldScene.Reveal(), kTownScene.Reveal()};
}

std::string GameConstants::GetSceneName(int playMode) {
    auto names = SceneNames();
    return engine::At(names, playMode);
}

std::string GameConstants::PlayerTag() {
    return kPlayerTag.Reveal();
}

float GameConstants::ToDisplayCleanRate(float rate) {
    return std::min(rate / FullCleanRate, 1.0f);
}

std::optional<float> GameConstants::FindCollectPeriod(float cleanRate) {
    for (const auto& row : CollectPeriodTable) {
        if (row.MaxCleanRate >= cleanRate) return row.PeriodSeconds;
    }
    return std::nullopt;
}

} // namespace game
