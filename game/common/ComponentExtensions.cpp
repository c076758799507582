#include "game/common/ComponentExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ParticleController.h"

namespace game {

void ComponentExtensions::SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.GetColor();
    c.a = alpha;
    graphic.SetColor(c);
}

void ComponentExtensions::SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (renderer == nullptr) return;
    engine::Color c = renderer->GetColor();
    c.a = alpha;
    renderer->SetColor(c);
}

void ComponentExtensions::SetVisible(engine::SpriteRenderer* renderer, bool visible) {
    if (renderer != nullptr) renderer->SetEnabled(visible);
}

void ComponentExtensions::SetEmissionEnabled(engine::ParticleSystem& system, bool enabled) {
    system.SetEmissionEnabled(enabled);
}

void ComponentExtensions::SetEmissionEnabled(const ParticleController& controller, bool enabled) {
    engine::Deref(controller.GetParticleSystem(), "ParticleController's particle system")
        .SetEmissionEnabled(enabled);
}

void ComponentExtensions::SetStartSize(engine::ParticleSystem& system, float min, float max, float scale) {
    system.SetStartSize(engine::MinMax(min * scale, max * scale));
}

void ComponentExtensions::SetShapeRadius(engine::ParticleSystem& system, float radius, float scale) {
    system.SetShapeRadius(radius * scale);
}

void ComponentExtensions::ScaleSizeDelta(engine::RectTransform& rect, float factor) {
    rect.SetSizeDelta(rect.SizeDelta() * factor);
}

engine::Transform* ComponentExtensions::FindChildRecursive(const engine::Transform& parent,
                                                           std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (child->GetGameObject().Name() == name) return child;
        if (engine::Transform* found = FindChildRecursive(*child, name)) return found;
    }
    return nullptr;
}

} // namespace game
