#pragma once
// Moves the bodies for one step. Kinematic bodies follow their transforms (and their
// MovePosition targets). Dynamic bodies integrate forces, gravity and drag, then move
// in as many sub-steps as keep them from passing through thin obstacles; after each
// sub-step they are pushed out of the solid colliders they overlap and lose the
// velocity into them (bounce and friction apply). The response is simple: contacts
// never turn a body, and two dynamic bodies only trade velocity along the normal.

#include <cstdint>
#include <vector>

namespace engine {
class Rigidbody;
struct PhysicsSettings;
} // namespace engine

namespace engine::physics {

class ColliderRegistry;

class BodySolver {
public:
    void Step(ColliderRegistry& registry, const std::vector<Rigidbody*>& bodies,
              const PhysicsSettings& settings, float dt);

private:
    void Integrate(ColliderRegistry& registry, Rigidbody& body, const PhysicsSettings& settings, float dt);
    void GatherObstacles(ColliderRegistry& registry, const Rigidbody& body, float reach);
    bool HasSupport(ColliderRegistry& registry, const Rigidbody& body, const PhysicsSettings& settings);

    std::vector<int32_t> _obstacles;
};

} // namespace engine::physics
