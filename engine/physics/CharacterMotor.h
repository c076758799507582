#pragma once
// The collide-and-slide of CharacterController.Move. The motion is split into an up
// pass (the rise, plus the step offset when walking), a side pass and a down pass (the
// fall, plus lowering back by the step offset); each pass sweeps the capsule to the
// first obstacle, keeps the skin width clear of it and slides the rest of the motion
// along it, up to four times. A sweep advances by the gap over the closing speed: the
// gap between two convex shapes is convex in the travel, so this never overshoots.

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shape.h"

#include <cstdint>
#include <vector>

namespace engine {
class CharacterController;
struct PhysicsSettings;
} // namespace engine

namespace engine::physics {

class ColliderRegistry;

class CharacterMotor {
public:
    // The displacement the controller may make, and where it was blocked.
    CollisionFlags Move(ColliderRegistry& registry, const PhysicsSettings& settings,
                        const CharacterController& cc, int32_t selfSlot, Vector3 motion,
                        Vector3& displacement);

private:
    enum class Pass { Up, Side, Down };

    void Gather(ColliderRegistry& registry, const PhysicsSettings& settings, int32_t selfSlot,
                const Aabb& box);
    void Depenetrate(ColliderRegistry& registry, Vector3& offset) const;
    // Earliest fraction t of motion before the capsule at offset comes within the skin
    // width of an obstacle it approaches, and that obstacle's normal.
    bool Sweep(ColliderRegistry& registry, Vector3 offset, Vector3 motion, float& t, Vector3& normal) const;
    Vector3 Slide(ColliderRegistry& registry, Vector3 offset, Vector3 motion, Pass pass,
                  CollisionFlags& flags, Vector3* lastNormal) const;

    Shape _base;
    float _skin = 0.0f;
    float _cosSlope = 0.0f;
    std::vector<int32_t> _obstacles;
};

} // namespace engine::physics
