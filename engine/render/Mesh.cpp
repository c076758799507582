/*
 * Stores mesh data and keeps its parts consistent with the vertex count. Vertices must be set
 * first, as the builders do, because triangles, colours and UVs are checked against them. Input
 * that does not fit is logged and leaves the mesh as it was, while a bad UV channel throws.
 * Accepted changes raise the version, which lets a reader tell that the data moved on.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

#include <string>

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

Mesh::Mesh(const Mesh& copy)
    : Object(copy.Name()), _vertices(copy._vertices), _triangles(copy._triangles), _colors(copy._colors),
      _uvs(copy._uvs), _bounds(copy._bounds), _shape(copy._shape), _version(copy._version) {}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float depth) {
    auto mesh = std::make_shared<Mesh>("Quad");
    const float hx = width * 0.5f, hz = depth * 0.5f;
    // x changes fastest: width 2 and depth 4 give (-1,0,-2), (1,0,-2), (-1,0,2), (1,0,2).
    const Vector3 vertices[] = {{-hx, 0, -hz}, {hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}};
    const Vector2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Clockwise seen from above, so the face points up in a left-handed world.
    const int triangles[] = {0, 2, 1, 2, 3, 1};
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles);
    mesh->SetShape(MeshShape::Quad);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateBox(Vector3 size) {
    auto mesh = std::make_shared<Mesh>("Box");
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    // Each bit of i picks the sign on one axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Two triangles per face, in the order -z, +z, -y, +y, -x, +x. The indices rely on the bit
    // order of the corners above.
    const int triangles[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                             2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh->SetVertices(corners);
    mesh->SetTriangles(triangles);
    mesh->SetShape(MeshShape::Box);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    // An octahedron carries the bounds; the renderer draws the sphere as an ellipse.
    const Vector3 vertices[] = {{radius, 0, 0},  {-radius, 0, 0}, {0, radius, 0},
                                {0, -radius, 0}, {0, 0, radius},  {0, 0, -radius}};
    // Four triangles around the top vertex (2), then four around the bottom one (3).
    const int triangles[] = {2, 0, 4, 2, 4, 1, 2, 1, 5, 2, 5, 0, 3, 4, 0, 3, 1, 4, 3, 5, 1, 3, 0, 5};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetShape(MeshShape::Sphere);
    return mesh;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    // Triangles that reach past the new vertices would index nothing: they go too.
    for (int i : _triangles) {
        // SetTriangles refuses negative indices, so the cast cannot wrap. The break is required:
        // clearing the list ends the validity of the loop's iterators.
        if (static_cast<std::size_t>(i) >= _vertices.size()) {
            _triangles.clear();
            break;
        }
    }
    // Only the length is compared; colours and UVs of a matching length stay with the new
    // vertices.
    if (_colors.size() != _vertices.size()) _colors.clear();
    for (auto& uv : _uvs) {
        if (uv.size() != _vertices.size()) uv.clear();
    }
    // Replaces bounds given to SetBounds, and raises the version for this whole call.
    RecalculateBounds();
}

void Mesh::SetTriangles(std::span<const int> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh.SetTriangles: the index count is not a multiple of 3", this);
        return;
    }
    // The whole list is checked before anything is stored, so a refused call keeps the old
    // triangles. An empty list passes and removes them.
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= _vertices.size()) {
            Debug::LogError("Mesh.SetTriangles: an index is out of the vertex range", this);
            return;
        }
    }
    _triangles.assign(indices.begin(), indices.end());
    ++_version;
}

void Mesh::SetColors(std::span<const engine::Color> colors) {
    // An empty span is accepted and removes the colours.
    if (!colors.empty() && colors.size() != _vertices.size()) {
        Debug::LogError("Mesh.SetColors: " + std::to_string(colors.size()) + " colours for " +
                            std::to_string(_vertices.size()) + " vertices",
                        this);
        return;
    }
    _colors.assign(colors.begin(), colors.end());
    ++_version;
}

std::span<const Vector2> Mesh::UVs(int channel) const {
    if (channel < 0 || channel >= UVChannels)
        throw ArgumentOutOfRangeError("Mesh.UVs: no UV channel " + std::to_string(channel));
    // A view of the channel's own storage, not a copy; it is empty for a channel without UVs.
    return _uvs[static_cast<std::size_t>(channel)];
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    if (channel < 0 || channel >= UVChannels)
        throw ArgumentOutOfRangeError("Mesh.SetUVs: no UV channel " + std::to_string(channel));
    if (!uvs.empty() && uvs.size() != _vertices.size()) {
        Debug::LogError("Mesh.SetUVs: " + std::to_string(uvs.size()) + " UVs for " +
                            std::to_string(_vertices.size()) + " vertices",
                        this);
        return;
    }
    _uvs[static_cast<std::size_t>(channel)].assign(uvs.begin(), uvs.end());
    ++_version;
}

void Mesh::SetBounds(Bounds b) {
    _bounds = b;
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
    } else {
        // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to
        // 5, not 0 to 5.
        Vector3 lo = _vertices.front(), hi = _vertices.front();
        for (const Vector3& v : _vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        _bounds = Bounds::FromMinMax(lo, hi);
    }
    ++_version;
}

void Mesh::SetShape(MeshShape shape) {
    _shape = shape;
    ++_version;
}

} // namespace engine
