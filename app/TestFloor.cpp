/*
 * Keeps the dirt as one weight per point, held twice: in each tile's vector, which the code
 * computes with, and in its material, which is what gets drawn. Build creates the tiles and calls
 * Refill, which sets the weights and their total; CleanAround zeroes weights and adds them to the
 * cleaned sum. Each change to a vector must be followed by an upload to the material, or the
 * picture falls behind.
 */
#include "app/TestFloor.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

#include <algorithm>
#include <cmath>

namespace app {

using namespace engine;

// Patchy but repeatable: between 0.55 and 1, varying across and between tiles.
float TestFloor::InitialWeight(int tile, int point) {
    // The remainder runs from 0 to 96. Point 0 of tile 0 gives 0.55; point 1 leaves 66 and gives
    // about 0.86. No weight starts at 0, the value that marks a clean point.
    const int h = (tile * 7919 + point * 104729) % 97;
    return 0.55f + 0.45f * static_cast<float>(h) / 96.0f;
}

void TestFloor::Build() {
    const Shader* shader = Shader::Find("Engine/DirtWeights");
    if (shader == nullptr)
        throw InvalidOperationError("TestFloor: the dirt-weights shader is not registered");
    _mesh = Mesh::CreateQuad(TileSize, TileSize);
    _tiles.clear();
    _tiles.reserve(Columns * Rows);
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Columns; ++col) {
            Tile t;
            // Centres the grid on Centre: column 0 lies at (0 - 3.5) * 1.2 = -4.2, so its outer
            // edge is at -4.8, the half width.
            t.centre = Centre + Vector3((static_cast<float>(col) - (Columns - 1) / 2.0f) * TileSize, 0,
                                        (static_cast<float>(row) - (Rows - 1) / 2.0f) * TileSize);
            // The mesh is shared by all tiles, but each needs its own material because the weights
            // differ.
            t.material = std::make_unique<Material>(shader);
            t.material->SetVector(ShaderProperties::GridSize(), Vector4(Points, 0, Points, 0));
            t.material->SetColor(ShaderProperties::FloorColor(), Color(0.86f, 0.86f, 0.82f, 1));
            t.material->SetColor(ShaderProperties::DirtColor(), Color(0.42f, 0.28f, 0.14f, 1));
            auto* g = GameObject::Create("Tile", &GetTransform());
            g->GetTransform().SetPosition(t.centre);
            g->AddComponent<MeshFilter>()->SetSharedMesh(_mesh);
            g->AddComponent<MeshRenderer>()->SetSharedMaterial(t.material.get());
            // Tiles go in row by row, the order CleanAround's index relies on. Moving the tile
            // leaves its material at the same address, so the renderer's pointer still holds.
            _tiles.push_back(std::move(t));
        }
    }
    Refill();
}

void TestFloor::Refill() {
    _initialDirt = 0;
    _cleaned = 0;
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        Tile& t = _tiles[i];
        t.weights.resize(Points * Points);
        for (int p = 0; p < Points * Points; ++p) {
            t.weights[static_cast<std::size_t>(p)] = InitialWeight(static_cast<int>(i), p);
            _initialDirt += t.weights[static_cast<std::size_t>(p)];
        }
        t.material->SetFloatArray(ShaderProperties::ColorWeights(), t.weights);
    }
}

void TestFloor::CleanAround(Vector3 position, float radius) {
    const float step = TileSize / (Points - 1); // points sit on the tiles' corners and between
    const float left = Centre.x - HalfWidth(), bottom = Centre.z - HalfDepth();
    // The tiles the circle can touch, no others.
    const int c0 = std::max(0, static_cast<int>(std::floor((position.x - radius - left) / TileSize)));
    // At x 0 with radius 0.55 the columns are 3 and 4. Rounding down before the cast matters left
    // of the floor, where -0.2 must become -1, not 0; a circle wholly off the floor then gives an
    // empty range.
    const int c1 =
        std::min(Columns - 1, static_cast<int>(std::floor((position.x + radius - left) / TileSize)));
    const int r0 = std::max(0, static_cast<int>(std::floor((position.z - radius - bottom) / TileSize)));
    const int r1 =
        std::min(Rows - 1, static_cast<int>(std::floor((position.z + radius - bottom) / TileSize)));
    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            Tile& t = _tiles[static_cast<std::size_t>(row * Columns + col)];
            bool changed = false;
            for (int p = 0; p < Points * Points; ++p) {
                float& w = t.weights[static_cast<std::size_t>(p)];
                // A clean point is passed over, so its dirt is counted once however often the ball
                // returns.
                if (w == 0) continue;
                // Point 23 is 3 steps along x and 2 along z.
                const float x = t.centre.x - TileSize / 2 + static_cast<float>(p % Points) * step;
                const float z = t.centre.z - TileSize / 2 + static_cast<float>(p / Points) * step;
                const float dx = x - position.x, dz = z - position.z;
                if (dx * dx + dz * dz > radius * radius) continue;
                _cleaned += w;
                w = 0;
                changed = true;
            }
            if (changed) t.material->SetFloatArray(ShaderProperties::ColorWeights(), t.weights);
        }
    }
}

float TestFloor::CleanedFraction() const {
    // This is a share of the dirt's weight, not of the points. Sums of so few floats are exact in
    // a double, so a fully wiped floor gives exactly 1. Before Build the total is 0 and the result
    // is 0.
    return _initialDirt > 0 ? static_cast<float>(_cleaned / _initialDirt) : 0.0f;
}

} // namespace app
