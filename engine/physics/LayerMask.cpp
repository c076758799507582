/*
 * Resolves layer names and numbers against the physics settings of the running world, which are
 * read anew on each call, so a rename through Physics::SetLayerName takes effect at once.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = PhysicsWorld::Get().Settings().LayerNames;
    for (int i = 0; i < LayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return PhysicsWorld::Get().Settings().LayerNames[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            // A misspelt name would otherwise give an empty mask that silently finds nothing.
            Debug::LogWarning("LayerMask.GetMask: no layer is named '" + std::string(n) + "'");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9; repeating a name changes nothing.
        mask = mask | FromLayer(layer);
    }
    return mask;
}

} // namespace engine
