#include "game/ui/PanelResult.h"

#include "engine/core/GameObject.h"

// SEAM: placeholder bodies so the interface manager builds against the contract; replaced by
// the result panel's real implementation.

namespace game {

engine::Task<> PanelResult::SetupAsync(UserData*, RewardAdRequester*, WorldMasterRow,
                                       engine::CancellationToken) {
    co_return;
}
engine::Task<> PanelResult::ShowResult(engine::CancellationToken) {
    co_return;
}

PanelResult* BuildPanelResult(engine::Transform& parent) {
    auto* object = engine::GameObject::Create("PanelResult", &parent);
    object->SetActive(false);
    return object->AddComponent<PanelResult>();
}

} // namespace game
