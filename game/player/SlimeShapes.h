#pragma once
// Flat, vertex-coloured pictures (faces, toppings, ears) built from discs, bands and
// polygons. Points are given as (x, y) on the picture; the mesh lies on its local x-z plane
// with y of the picture along local z, so a part turned up (FacePlaneRotation) stands
// upright facing the slime's front.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

class FlatShape {
public:
    // An ellipse around (cx, cy).
    FlatShape& Disc(float cx, float cy, float rx, float ry, engine::Color color, int segments = 20);
    // A thick line through the points.
    FlatShape& Band(const std::vector<engine::Vector2>& points, float halfWidth, engine::Color color);
    // A polygon that every point sees from its first point (a fan from it).
    FlatShape& Fan(const std::vector<engine::Vector2>& points, engine::Color color);
    FlatShape& Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color color);

    // The points of y = depth × ((x / halfWidth)² − 1) + y0 from −halfWidth to halfWidth: a U
    // for a positive depth (a smile), an arch for a negative one.
    static std::vector<engine::Vector2> Curve(float halfWidth, float depth, float x0, float y0,
                                              int steps = 10);

    bool Empty() const { return _vertices.empty(); }
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

    // Turns the picture's plane upright, its y along the world's up.
    static engine::Quaternion FacePlaneRotation();
    // The direction, in the turned plane's own space, of the side the picture is seen from:
    // the part's front.
    static engine::Vector3 PictureFront();

private:
    int Add(engine::Vector2 p, engine::Color color);
    void AddTriangle(int a, int b, int c);

    std::vector<engine::Vector2> _vertices;
    std::vector<engine::Color> _colors;
    std::vector<int> _triangles;
};

} // namespace game
