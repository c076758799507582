#include "app/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ui/PanelMain.h"
#include "game/ui/StageHudViews.h"
#include "game/ui/VirtualJoystick.h"

namespace app {

namespace {

// Faded out or passed through by touches: a person cannot tap it.
bool Visible(const engine::GameObject& object) {
    float alpha = 1;
    for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const auto* group = t->GetGameObject().GetComponent<engine::CanvasGroup>();
        if (group == nullptr || !group->IsActiveAndEnabled()) continue;
        if (!group->BlocksRaycasts()) return false;
        alpha *= group->Alpha();
        if (group->IgnoreParentGroups()) break;
    }
    return alpha > 0.01f;
}

} // namespace

bool BuysWithMoney(const engine::Button& button) {
    const engine::Transform& t = button.GetGameObject().GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const engine::GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.Name() == "LevelupRoot") return child.ActiveSelf();
    }
    return false;
}

bool ButtonCentreOnScreen(const engine::Button& button, engine::Vector2& at) {
    const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    at = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(engine::Screen::Width()) &&
           at.y < static_cast<float>(engine::Screen::Height());
}

std::vector<engine::Button*> TappableButtons() {
    std::vector<engine::Button*> out;
    // A copy: tapping is not done here, but a look must not trip over a list that changes.
    const std::vector<engine::Selectable*> active = engine::Selectable::AllActive();
    for (engine::Selectable* selectable : active) {
        auto* button = dynamic_cast<engine::Button*>(selectable);
        if (button == nullptr || !button->IsInteractable()) continue;
        const engine::GameObject& object = button->GetGameObject();
        if (object.GetComponentInParent<game::VirtualJoystick>() != nullptr) continue;
        // The HUD's menus open nothing a stage needs; its stage-clear button ends the stage.
        if (object.GetComponentInParent<game::PanelMain>() != nullptr &&
            object.GetComponentInParent<game::UIDirtyView>() == nullptr)
            continue;
        if (!Visible(object)) continue;
        engine::Vector2 at;
        if (!ButtonCentreOnScreen(*button, at)) continue;
        // Only what is in front: a popup's mask covers what is behind it.
        const engine::UiRaycastHit hit = engine::UiModule::Get().Raycast(at);
        if (hit.Object == nullptr) continue;
        if (hit.Object != &object && !hit.Object->GetTransform().IsChildOf(object.GetTransform())) continue;
        out.push_back(button);
    }
    return out;
}

} // namespace app
