#pragma once
// The object template of the player's slime: the character controller and the main sphere,
// the visual root the body is created under, the player's skin controller, the view with its
// particles, anchors, guide arrow, full-dirt indicator and two virtual cameras, and the animator
// that bobs, wobbles and hops the body. The stage places it by its address; the player
// controller sets the view and the skin up.

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class PlayerSkinController;
class SlimeViewController;

class PlayerSlimeTemplate {
public:
    static std::string Address();
    // The physics layer the slime's object takes when a layer carries the name (the stage names
    // it): buddies, on their own layer, pass through it.
    static std::string LayerName();
    // Registers the template and the skin parts it wears, unless registered already.
    static void EnsureRegistered();
    // A new player slime under parent (the scene root when none).
    static engine::GameObject* Build(engine::Transform* parent);
};

} // namespace game
