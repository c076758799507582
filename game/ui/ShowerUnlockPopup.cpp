#include "game/ui/ShowerUnlockPopup.h"

#include "engine/core/GameObject.h"

// SEAM: placeholder bodies so the interface manager builds against the contract; replaced by
// the popup's real implementation.

namespace game {

void ShowerUnlockPopup::Show(PowerupAreaKind) {}
void ShowerUnlockPopup::Hide() {}

ShowerUnlockPopup* BuildShowerUnlockPopup(engine::Transform& parent) {
    auto* object = engine::GameObject::Create("ShowerUnlockPopup", &parent);
    object->SetActive(false);
    return object->AddComponent<ShowerUnlockPopup>();
}

} // namespace game
