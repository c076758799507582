/*
 * Keeps a buddy's root scale, controller radius and body material in step with the shared buddy
 * status. Scale changes arrive through the subscription made in Setup, while the material and the
 * body director are handed in separately, so every setter tolerates the others being absent.
 */
#include "game/player/BuddySlimeView.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/player/SlimeBody.h"
#include "game/save/UserData.h"

namespace game {

void BuddySlimeView::Setup(UserData* userData) {
    _userData = userData;
    if (userData == nullptr) return;
    userData->BuddySlimeStatus().Size().Subscribe(*this, [this](const float& s) { ApplyScale(s); });
}

void BuddySlimeView::ApplyScale(float scale) {
    // The radius is set back to 0.1 whatever the scale is; only the root transform follows the
    // value.
    if (engine::CharacterController* controller = _characterController.Get())
        controller->SetRadius(kControllerRadius);
    if (engine::Transform* root = _rootTransform.Get()) root->SetLocalScale(engine::Vector3::One() * scale);
    // Must follow the root scaling, because the height is computed from the body's world scale.
    ApplyBodyHeight();
}

void BuddySlimeView::ApplyBodyHeight() {
    engine::Material* material = _bodyMaterial.Get();
    if (material == nullptr) return;
    const SlimeBodyDirector* director = _bodyDirector.Get();
    // A world y scale of 2 gives 0.6353 * 2 = 1.2706; without a director the scale counts as 1.
    const float scaleY = director != nullptr ? director->GetTransform().LossyScale().y : 1.0f;
    material->SetFloat(AnimatorParams::BodyHeight(), kBodyHeightRate * scaleY);
}

void BuddySlimeView::UpdateDirt(float ratio) {
    _dirtRatio = ratio;
    if (engine::Material* material = _bodyMaterial.Get())
        material->SetFloat(AnimatorParams::DirtAmount(), ratio);
}

void BuddySlimeView::OnMaterialChanged(engine::Material* material) {
    _bodyMaterial = material;
    if (material != nullptr) {
        // Replays the remembered ratio, so dirt set before this material arrived still shows on
        // it.
        material->SetFloat(AnimatorParams::DirtAmount(), _dirtRatio);
        material->SetInt(AnimatorParams::MaterialSwitch(), 1);
    }
    ApplyBodyHeight();
}

void BuddySlimeView::OnBodyMeshChanged(engine::Transform*, SlimeBodyDirector* director) {
    _bodyDirector = director;
}

engine::Vector3 BuddySlimeView::BodyScale() const {
    const engine::Transform* root = _rootTransform.Get();
    return root != nullptr ? root->LocalScale() : engine::Vector3::One();
}

} // namespace game
