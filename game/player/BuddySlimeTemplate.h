#pragma once
// The object template of a buddy slime: a kinematic body with its cleaning sphere, a character
// controller (off until the appear jump), the body root the skin parts are created under, the
// buddy's controller, movement, view, skin controller and cleaner marker, and the animator that
// shows its celebration. The buddy manager instantiates it by its address.

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ParticleController;

class BuddySlimeTemplate {
public:
    static constexpr float kCleanerRadius = 0.35f;
    static constexpr float kControllerHeight = 0.3f;
    static constexpr float kControllerCenterY = 0.15f;

    static std::string Address();
    // The physics layer a buddy's object takes when a layer carries the name (the stage names
    // it): the player slime's body does not meet it, so a buddy jumps out of the slime freely.
    static std::string LayerName();
    // Registers the template and the skin parts it wears, unless registered already.
    static void EnsureRegistered();
    // A new buddy slime under parent (the scene root when none).
    static engine::GameObject* Build(engine::Transform* parent);
    // The puff shown where a buddy comes out (the buddy manager's appear particle), idle until
    // played, under parent (the scene root when none).
    static ParticleController* BuildAppearParticle(engine::Transform* parent);
};

} // namespace game
