#pragma once
// The physics part of the engine settings: gravity, the 32 layer names and the layer
// collision matrix. The settings loader fills one and hands it to Physics::ApplySettings;
// code and tests may also set single entries through Physics.

#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

inline constexpr int LayerCount = 32;

struct PhysicsSettings {
    Vector3 Gravity{0.0f, -9.81f, 0.0f};
    // Empty names are unnamed layers.
    std::array<std::string, LayerCount> LayerNames{"Default"};
    // Bit j of entry i: layers i and j collide. All layers collide by default.
    std::array<uint32_t, LayerCount> LayerCollisionMasks = DefaultMasks();
    // Solid surfaces this close count as touching (resting contact is reported).
    float ContactOffset = 0.01f;

    static constexpr std::array<uint32_t, LayerCount> DefaultMasks() {
        std::array<uint32_t, LayerCount> m{};
        for (auto& row : m)
            row = 0xFFFFFFFFu;
        return m;
    }
};

// False for a layer outside 0..31.
inline bool LayersCollide(const PhysicsSettings& s, int a, int b) {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return false;
    return ((s.LayerCollisionMasks[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

} // namespace engine
