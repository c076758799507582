#pragma once
// Small conveniences on engine components: alphas of interface graphics and sprites, particle
// emission and sizes, scaling a rectangle, finding a descendant by name.

#include <string_view>

namespace engine {
class Graphic;
class ParticleSystem;
class RectTransform;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class ParticleController;

class ComponentExtensions {
public:
    // Replaces the alpha of the graphic's colour, keeping red, green and blue.
    static void SetAlpha(engine::Graphic& graphic, float alpha);
    // The same for a sprite renderer; nothing for a missing one.
    static void SetAlpha(engine::SpriteRenderer* renderer, float alpha);
    // Shows or hides a sprite renderer; nothing for a missing one.
    static void SetVisible(engine::SpriteRenderer* renderer, bool visible);

    static void SetEmissionEnabled(engine::ParticleSystem& system, bool enabled);
    // The emission of the controller's system; a controller without a system fails with
    // NullReferenceError.
    static void SetEmissionEnabled(const ParticleController& controller, bool enabled);
    // Start size as the range (min, max) × scale.
    static void SetStartSize(engine::ParticleSystem& system, float min, float max, float scale);
    // Emitter radius × scale.
    static void SetShapeRadius(engine::ParticleSystem& system, float radius, float scale);

    // Multiplies both components of the rectangle's size.
    static void ScaleSizeDelta(engine::RectTransform& rect, float factor);

    // Depth-first over the children in order, each compared by name before its own children
    // are searched; the first match wins. The transform itself is not tested. Null when none.
    static engine::Transform* FindChildRecursive(const engine::Transform& parent, std::string_view name);
};

} // namespace game
