#pragma once
// The pictures of floor tiles: for each material with a _ColorWeights array, one small
// image with a pixel per grid point (see MakeWeightImage), rebuilt only when the
// material changes. The image object stays the same across rebuilds (its Version
// bumps), so a backend keeps one texture per tile. Entries of destroyed materials go
// at the next Sweep.

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Material;

struct WeightGrid {
    int CountX = 0;
    int CountZ = 0;
};

class WeightImageCache {
public:
    // The grid of the material's weights: _GridSize when it holds them all, else a square
    // grid; counts of 0 when the material has no weights or they fit no grid.
    static WeightGrid GridOf(const Material& material);
    // Null when the material has no weights that fit a grid.
    std::shared_ptr<const PixelImage> Get(const Material& material);
    void Sweep();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        ObjectId Material;
        uint64_t Version = 0;
        std::shared_ptr<PixelImage> Image;
    };
    std::unordered_map<const engine::Material*, Entry> _entries;
};

} // namespace engine
