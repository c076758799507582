#include "game/ui/ClaimPopupView.h"

#include "engine/core/GameObject.h"

// SEAM: placeholder bodies so the result and shop views build against the contract; replaced
// by the popup's real implementation.

namespace game {

engine::Task<> ClaimPopupView::ShowAsync(std::string) {
    co_return;
}
engine::Task<> ClaimPopupView::ShowAsyncBySkinId(int32_t, int32_t) {
    co_return;
}
void ClaimPopupView::Close() {
    OnPopupEndEvent.Invoke();
}

ClaimPopupView* BuildClaimPopupView(engine::Transform& parent) {
    auto* object = engine::GameObject::Create("ClaimPopupView", &parent);
    return object->AddComponent<ClaimPopupView>();
}

} // namespace game
