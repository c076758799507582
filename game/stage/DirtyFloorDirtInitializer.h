#pragma once
// A dirt weight volume: its sphere and box colliders (on its object and children) mark regions of
// a floor area, and it answers the weight it adds at a point: its _additionalWeight inside any of
// its shapes, 0 outside. The shapes are recorded when it wakes; then the volume either removes its
// object or shrinks its colliders a little. Nothing in play asks for the weights: the floor's
// starting dirt comes from the authored tile records.

#include "engine/math/Vector3.h"
#include "game/services/ColliderVisualizer.h"

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class DirtyFloorDirtInitializer final : public ColliderVisualizer {
public:
    // How much the kept colliders shrink, in radius and in box x and z size.
    static constexpr float kShrink = 0.15f;

    struct SphereShape {
        engine::Vector3 center; // world space
        float radius = 0.0f;    // world units
    };
    struct BoxShape {
        engine::Vector3 center; // world space
        engine::Vector3 size;   // world units, full edge lengths
    };

    // Scene data.
    bool DeleteOnStart() const { return _deleteOnStart; }
    void SetDeleteOnStart(bool on) { _deleteOnStart = on; }
    int32_t AdditionalWeight() const { return _additionalWeight; }
    void SetAdditionalWeight(int32_t weight) { _additionalWeight = weight; }

    // Records the shapes of the colliders, read as if each sat on the volume's own transform.
    void Setup();
    // Destroys the object when asked to, else shrinks the colliders (the records keep the sizes).
    void TryDeleteObject();
    // _additionalWeight when the point lies in a recorded shape (surfaces and edges count), else 0.
    // Boxes are tested turned by the volume's yaw only; spheres come first, the first hit decides.
    int32_t Check(engine::Vector3 point) const;

    const std::vector<SphereShape>& SphereShapes() const { return _sphereShapes; }
    const std::vector<BoxShape>& BoxShapes() const { return _boxShapes; }

protected:
    void Awake() override;

private:
    bool _deleteOnStart = false;
    int32_t _additionalWeight = -1;
    engine::Transform* _transform = nullptr;
    std::vector<SphereShape> _sphereShapes;
    std::vector<BoxShape> _boxShapes;
};

} // namespace game
