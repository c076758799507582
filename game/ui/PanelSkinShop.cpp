#include "game/ui/PanelSkinShop.h"

#include "engine/core/GameObject.h"

// SEAM: placeholder bodies so the interface manager builds against the contract; replaced by
// the skin shop's real implementation.

namespace game {

engine::Task<> PanelSkinShop::SetupAsync(UserData*, RewardAdRequester*) {
    co_return;
}
void PanelSkinShop::Show() {}

PanelSkinShop* BuildPanelSkinShop(engine::Transform& parent) {
    auto* object = engine::GameObject::Create("PanelSkinShop", &parent);
    object->SetActive(false);
    return object->AddComponent<PanelSkinShop>();
}

} // namespace game
