#pragma once
// The engine test scene's floor: a grid of dirt tiles, each a flat quad whose material
// holds one weight per point (1 dirty, 0 clean), which the world renderer shows as the
// tile's picture. A cleaner wipes the points within its radius; only the tiles under
// it are visited.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace app {

class TestFloor final : public engine::Behaviour {
public:
    static constexpr int Columns = 8, Rows = 8;
    static constexpr int Points = 10; // weight points along a tile's side
    static constexpr float TileSize = 1.2f;
    // The floor's centre on the ground plane.
    static constexpr engine::Vector3 Centre{0, 0, 0.6f};

    // Builds the tiles under this object, all dirty.
    void Build();
    // Dirt back on every point.
    void Refill();
    // Cleans the points within radius of a ground position.
    void CleanAround(engine::Vector3 position, float radius);
    // The share of the dirt cleaned so far, 0..1.
    float CleanedFraction() const;
    // Half the floor's width and depth.
    float HalfWidth() const { return Columns * TileSize / 2; }
    float HalfDepth() const { return Rows * TileSize / 2; }

private:
    struct Tile {
        std::unique_ptr<engine::Material> material;
        std::vector<float> weights;
        engine::Vector3 centre;
    };
    static float InitialWeight(int tile, int point);

    std::vector<Tile> _tiles;
    std::shared_ptr<engine::Mesh> _mesh;
    double _initialDirt = 0;
    double _cleaned = 0;
};

} // namespace app
