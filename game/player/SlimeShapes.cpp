/*
 * Collects a picture as one growing list of coloured points plus triangles that index into it, and
 * turns the result into a mesh at the end. Each shape appends its own points and returns the same
 * object, so calls can be chained and later shapes never disturb earlier indices.
 */
#include "game/player/SlimeShapes.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <cmath>

namespace game {

// Points and colours grow together, so both lists keep the same length and the returned index fits
// either.
int FlatShape::Add(engine::Vector2 p, engine::Color color) {
    _vertices.push_back(p);
    _colors.push_back(color);
    return static_cast<int>(_vertices.size()) - 1;
}

void FlatShape::AddTriangle(int a, int b, int c) {
    _triangles.push_back(a);
    _triangles.push_back(b);
    _triangles.push_back(c);
}

FlatShape& FlatShape::Disc(float cx, float cy, float rx, float ry, engine::Color color, int segments) {
    const int centre = Add({cx, cy}, color);
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        Add({cx + rx * std::cos(a), cy + ry * std::sin(a)}, color);
    }
    for (int i = 0; i < segments; ++i) {
        // The remainder closes the ring: with 20 segments the last triangle joins rim point 19 to
        // rim point 0.
        AddTriangle(centre, first + i, first + (i + 1) % segments);
    }
    return *this;
}

FlatShape& FlatShape::Band(const std::vector<engine::Vector2>& points, float halfWidth, engine::Color color) {
    if (points.size() < 2) return *this;
    std::vector<int> left;
    std::vector<int> right;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, so the pieces on
        // both sides share one pair of edge points and the bend has no gap. The end points use
        // themselves as the missing neighbour.
        const engine::Vector2 prev = points[i == 0 ? 0 : i - 1];
        const engine::Vector2 next = points[i + 1 < points.size() ? i + 1 : i];
        engine::Vector2 along = next - prev;
        const float length = along.Magnitude();
        // Coinciding neighbours give no direction; the fixed one avoids dividing by zero.
        along = length > 1e-6f ? along / length : engine::Vector2(1, 0);
        const engine::Vector2 normal(-along.y * halfWidth, along.x * halfWidth);
        left.push_back(Add(points[i] + normal, color));
        right.push_back(Add(points[i] - normal, color));
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Wound counter-clockwise in the picture, like the discs.
        AddTriangle(left[i], right[i], left[i + 1]);
        AddTriangle(right[i], right[i + 1], left[i + 1]);
    }
    // Round ends, so strokes read as drawn.
    Disc(points.front().x, points.front().y, halfWidth, halfWidth, color, 8);
    Disc(points.back().x, points.back().y, halfWidth, halfWidth, color, 8);
    return *this;
}

FlatShape& FlatShape::Fan(const std::vector<engine::Vector2>& points, engine::Color color) {
    if (points.size() < 3) return *this;
    const int first = static_cast<int>(_vertices.size());
    for (const engine::Vector2& p : points)
        Add(p, color);
    // Five points give three triangles: 0-1-2, 0-2-3 and 0-3-4. Their winding follows the order of
    // the given points.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        AddTriangle(first, first + i, first + i + 1);
    return *this;
}

FlatShape& FlatShape::Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color color) {
    return Fan({a, b, c}, color);
}

std::vector<engine::Vector2> FlatShape::Curve(float halfWidth, float depth, float x0, float y0, int steps) {
    std::vector<engine::Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(steps);
        // With half width 2, depth 1 and the origin at 0, the default 10 steps give 11 points from
        // (-2, 0) through (0, -1) to (2, 0).
        points.emplace_back(x0 + u * halfWidth, y0 + depth * (u * u - 1.0f));
    }
    return points;
}

// Leaves the shape unchanged, so it can be built again or extended; each call makes a new mesh.
std::shared_ptr<engine::Mesh> FlatShape::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    std::vector<engine::Vector3> vertices;
    vertices.reserve(_vertices.size());
    for (const engine::Vector2& p : _vertices)
        vertices.emplace_back(p.x, 0.0f, p.y);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(_triangles);
    mesh->SetColors(_colors);
    return mesh;
}

engine::Quaternion FlatShape::FacePlaneRotation() {
    return engine::Quaternion::Euler(-90, 0, 0);
}

engine::Vector3 FlatShape::PictureFront() {
    // The turn sends local z up and local y backward, so the world's forward comes out as local
    // -y.
    return engine::Quaternion::Inverse(FacePlaneRotation()) * engine::Vector3::Forward();
}

} // namespace game
