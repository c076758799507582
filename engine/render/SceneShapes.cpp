#include "engine/render/SceneShapes.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace engine {
namespace {

constexpr int kSlices = 28;
constexpr int kStacks = 16;

// A latitude-longitude grid through shape(latitude, longitude); normals averaged from the
// triangles around each point, so any profile gets smooth shading.
UnitShape Grid(const std::function<Vector3(float, float)>& shape) {
    UnitShape out;
    for (int i = 0; i <= kStacks; ++i) {
        const float lat =
            -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / kStacks;
        for (int j = 0; j <= kSlices; ++j) {
            const float lon = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / kSlices;
            out.Positions.push_back(shape(lat, lon));
        }
    }
    const auto at = [](int i, int j) { return static_cast<uint32_t>(i * (kSlices + 1) + j); };
    for (int i = 0; i < kStacks; ++i) {
        for (int j = 0; j < kSlices; ++j) {
            const uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            for (const uint32_t tri : {a, c, b, b, c, d})
                out.Indices.push_back(tri);
        }
    }
    out.Normals.assign(out.Positions.size(), Vector3::Zero());
    for (std::size_t k = 0; k + 2 < out.Indices.size(); k += 3) {
        const Vector3 p0 = out.Positions[out.Indices[k]], p1 = out.Positions[out.Indices[k + 1]],
                      p2 = out.Positions[out.Indices[k + 2]];
        Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
        // The poles' degenerate triangles add nothing.
        for (std::size_t v = 0; v < 3; ++v)
            out.Normals[out.Indices[k + v]] += n;
    }
    // The seam's twin points (longitude 0 and 2π) and the poles share one normal.
    for (int i = 0; i <= kStacks; ++i) {
        Vector3& first = out.Normals[at(i, 0)];
        Vector3& last = out.Normals[at(i, kSlices)];
        first = last = first + last;
    }
    for (int pole : {0, kStacks}) {
        Vector3 sum = Vector3::Zero();
        for (int j = 0; j <= kSlices; ++j)
            sum += out.Normals[at(pole, j)];
        if (sum.SqrMagnitude() < 1e-12f) sum = Vector3(0, pole == 0 ? -1.0f : 1.0f, 0);
        for (int j = 0; j <= kSlices; ++j)
            out.Normals[at(pole, j)] = sum;
    }
    for (Vector3& n : out.Normals)
        n = n.SqrMagnitude() > 1e-12f ? n.Normalized() : Vector3::Up();
    return out;
}

// Winding: rows go up in latitude and across in longitude; (a, c, b) turns so that its cross
// product points outwards for a shape seen from outside with longitude running from +x to +z.
Vector3 SpherePoint(float lat, float lon) {
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

} // namespace

const UnitShape& UnitSphere() {
    static const UnitShape shape = Grid(SpherePoint);
    return shape;
}

const UnitShape& UnitBlob() {
    static const UnitShape shape = Grid([](float lat, float lon) {
        const Vector3 p = SpherePoint(lat, lon);
        if (p.y >= 0) return p;
        // Below the middle the sides swell outward and the sole flattens.
        const float ring = std::pow(std::max(0.0f, 1 - p.y * p.y), 0.3f);
        const float reach = std::sqrt(std::max(0.0f, 1 - p.y * p.y));
        const float scale = reach > 1e-6f ? ring / reach : 0.0f;
        return Vector3(p.x * scale, -std::pow(-p.y, 1.6f), p.z * scale);
    });
    return shape;
}

} // namespace engine
