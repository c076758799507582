/*
 * Turns a material's weight array into a small picture and keeps it until the material changes.
 * GridOf decides the picture's dimensions, Get repaints when the recorded instance id or version
 * no longer matches, and Sweep drops entries whose material is gone. Entries are keyed by address,
 * which a later material may reuse, so the instance id is compared as well.
 */
#include "engine/render/WeightImageCache.h"

#include "engine/render/Material.h"
#include "engine/render/PixelImages.h"
#include "engine/render/ShaderProperties.h"

#include <cmath>

namespace engine {

WeightGrid WeightImageCache::GridOf(const Material& material) {
    const std::size_t n = material.GetFloatArray(ShaderProperties::ColorWeights()).size();
    if (n == 0) return {};
    if (material.HasProperty(ShaderProperties::GridSize())) {
        const Vector4 size = material.GetVector(ShaderProperties::GridSize());
        // Counts arrive as floats; anything that is not a whole positive count is ignored.
        if (size.x >= 1 && size.z >= 1 && size.x <= 65536 && size.z <= 65536 &&
            size.x == std::floor(size.x) && size.z == std::floor(size.z)) {
            const auto x = static_cast<int>(size.x), z = static_cast<int>(size.z);
            // Multiplied in 64 bits, since 65536 × 65536 does not fit an int. A grid that
            // disagrees with the array length falls through to the square guess.
            if (static_cast<uint64_t>(x) * static_cast<uint64_t>(z) == n) return {x, z};
        }
    }
    // 9 weights give a side of 3; 12 also round to 3, but 3 × 3 is not 12, so there is no grid.
    const auto side = static_cast<std::size_t>(std::llround(std::sqrt(static_cast<double>(n))));
    if (side * side != n) return {};
    return {static_cast<int>(side), static_cast<int>(side)};
}

std::shared_ptr<const PixelImage> WeightImageCache::Get(const Material& material) {
    const WeightGrid grid = GridOf(material);
    // Leaving before the map lookup keeps materials without a grid from gaining an entry.
    if (grid.CountX == 0) return nullptr;
    Entry& e = _entries[&material];
    if (e.Image && e.Material == material.InstanceId() && e.Version == material.Version()) return e.Image;
    // A new material at the address of a freed one gets its own image.
    if (!e.Image || !(e.Material == material.InstanceId())) e.Image = std::make_shared<PixelImage>();
    const Color atZero = material.HasProperty(ShaderProperties::FloorColor())
                             ? material.GetColor(ShaderProperties::FloorColor())
                             : ShaderProperties::DefaultFloorColor();
    const Color atOne = material.HasProperty(ShaderProperties::DirtColor())
                            ? material.GetColor(ShaderProperties::DirtColor())
                            : ShaderProperties::DefaultDirtColor();
    PaintWeightImage(*e.Image, material.GetFloatArray(ShaderProperties::ColorWeights()), grid.CountX,
                     grid.CountZ, atZero, atOne);
    // Stamped after painting, so a repaint that throws is tried again on the next call.
    e.Material = material.InstanceId();
    e.Version = material.Version();
    return e.Image;
}

void WeightImageCache::Sweep() {
    std::erase_if(_entries, [](const auto& kv) {
        // Liveness is checked by address first, as the key may point at a destroyed material; only
        // a live one is dereferenced for its id.
        return !Material::IsLive(kv.first) || !(kv.first->InstanceId() == kv.second.Material);
    });
}

} // namespace engine
