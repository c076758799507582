#pragma once
// Mesh data: vertices, triangles, vertex colours, UV channels and local bounds. The
// world renderer draws a mesh by its outline: a flat mesh (no height) as a polygon or a
// weight image, a sphere as an ellipse, anything else as a box from its bounds.

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What a mesh stands for when drawn as 2D shapes.
enum class MeshShape { Custom, Quad, Box, Sphere };

class Mesh final : public Object {
public:
    static constexpr int UVChannels = 8;

    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& copy);
    Mesh& operator=(const Mesh&) = delete;

    // Flat on the local XZ plane, centred. Vertex k is at ((k mod 2) − 0.5) × width,
    // ((k div 2) − 0.5) × depth, with UV k = (k mod 2, k div 2).
    static std::shared_ptr<Mesh> CreateQuad(float width, float depth);
    static std::shared_ptr<Mesh> CreateBox(Vector3 size);
    static std::shared_ptr<Mesh> CreateSphere(float radius);

    std::span<const Vector3> Vertices() const { return _vertices; }
    // Recalculates the bounds. Colours and UVs of another length are dropped, and the
    // triangles when one of them indexes past the new vertices.
    void SetVertices(std::span<const Vector3> vertices);
    std::span<const int> Triangles() const { return _triangles; }
    // Indices in threes, each below the vertex count; otherwise logged and ignored.
    void SetTriangles(std::span<const int> indices);

    // Empty, or one per vertex; another length is logged and ignored.
    std::span<const engine::Color> Colors() const { return _colors; }
    void SetColors(std::span<const engine::Color> colors);
    // Channel 0..7 (ArgumentOutOfRangeError otherwise); one UV per vertex or logged and ignored.
    std::span<const Vector2> UVs(int channel) const;
    void SetUVs(int channel, std::span<const Vector2> uvs);

    Bounds GetBounds() const { return _bounds; }
    void SetBounds(Bounds b);
    void RecalculateBounds();

    MeshShape Shape() const { return _shape; }
    void SetShape(MeshShape shape);
    // True when the mesh has at least three vertices and no height (a floor tile).
    bool IsFlat() const { return _vertices.size() >= 3 && _bounds.size.y == 0; }

    uint64_t Version() const { return _version; }

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<engine::Color> _colors;
    std::array<std::vector<Vector2>, UVChannels> _uvs;
    Bounds _bounds;
    MeshShape _shape = MeshShape::Custom;
    uint64_t _version = 0;
};

} // namespace engine
