#include "game/ui/UIManager.h"

// SEAM: placeholder bodies so the game manager builds against the contract; replaced by the
// interface manager's real implementation.

namespace game {

engine::Task<> UIManager::Setup(UserData*, WorldMasterRow, engine::CancellationToken) {
    co_return;
}
void UIManager::OnEnterPowerupArea() {}
void UIManager::OnExitPowerupArea() {}
void UIManager::OpenBoostDialog(int32_t, float, float, float) {}
void UIManager::OpenTreasureBoxReward(const TreasureBoxReward&) {}
void UIManager::OnUpdatePlayerPosition(engine::Vector3) {}
void UIManager::SetupInterstitialAdReward(int32_t, std::function<void()>) {}
void UIManager::SetInterstitialAdCountdownText(int32_t) {}

} // namespace game
