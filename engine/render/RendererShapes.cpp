/*
 * Draws renderers as flat 2D shapes by projecting their points through a camera and appending
 * polygons or ellipses to a draw list. AppendRendererShapes picks a helper by the renderer's type,
 * and DrawMesh chooses again by material and mesh shape. Each helper projects before it appends,
 * so a shape that fails leaves the list untouched and returns false. For the weight grid that
 * false makes DrawMesh carry on with the plain shape; for the others it reaches the caller.
 */
#include "engine/render/RendererShapes.h"

#include "engine/core/Transform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WeightImageCache.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

const Material* FirstLiveMaterial(const Renderer& r) {
    // A destroyed material becomes null here, which MaterialColor then turns into white.
    const Material* m = r.SharedMaterial();
    return Material::IsLive(m) ? m : nullptr;
}

// Projects world points; false when one of them is too near or behind the camera.
template <std::size_t N>
bool ProjectAll(const CameraProjection& cam, const std::array<Vector3, N>& world,
                std::array<Vector2, N>& screen) {
    for (std::size_t i = 0; i < N; ++i) {
        const Vector3 s = cam.WorldToScreen(world[i]);
        // Stops at the first bad point and leaves the rest of screen unset, so callers must drop
        // the shape on false.
        if (!cam.InFront(s.z)) return false;
        screen[i] = Vector2(s.x, s.y);
    }
    return true;
}

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise with y
// up, zero when the points are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Indices of the convex hull, counter-clockwise (monotone chain).
std::vector<std::size_t> HullOf(const std::vector<Vector2>& p) {
    std::vector<std::size_t> idx(p.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // The chain needs points ordered by x; ties are broken by y so that points on one vertical
    // line also come in order.
    std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return p[a].x < p[b].x || (p[a].x == p[b].x && p[a].y < p[b].y);
    });
    if (idx.size() < 3) return idx;
    std::vector<std::size_t> hull(2 * idx.size());
    std::size_t k = 0;
    for (std::size_t i : idx) {
        // Popping on zero as well as on negative turns drops repeated points and points in the
        // middle of an edge.
        while (k >= 2 && Cross(p[hull[k - 2]], p[hull[k - 1]], p[i]) <= 0)
            --k;
        hull[k++] = i;
    }
    // Walks back from the last point but one to build the other side. The bound lower = k + 1
    // keeps the finished first side, including its end point, from being popped.
    for (std::size_t j = idx.size() - 1, lower = k + 1; j-- > 0;) {
        const std::size_t i = idx[j];
        while (k >= lower && Cross(p[hull[k - 2]], p[hull[k - 1]], p[i]) <= 0)
            --k;
        hull[k++] = i;
    }
    // The walk back ends on the starting point, which would then be listed twice, so the last
    // entry is cut. The unit square reaches k = 5 and gives four indices.
    hull.resize(k - 1);
    return hull;
}

bool DrawHull(const CameraProjection& cam, const Transform& t, std::span<const Vector3> local, Color color,
              DrawList& out) {
    std::vector<Vector2> screen;
    screen.reserve(local.size());
    for (const Vector3& v : local) {
        const Vector3 s = cam.WorldToScreen(t.TransformPoint(v));
        // One point too near drops the whole shape; nothing is clipped against the near plane.
        if (!cam.InFront(s.z)) return false;
        screen.emplace_back(s.x, s.y);
    }
    const std::vector<std::size_t> hull = HullOf(screen);
    // A flat shape seen exactly edge-on projects onto a line, whose hull has only two indices and
    // no area to fill.
    if (hull.size() < 3) return false;
    std::vector<Vector2> points;
    points.reserve(hull.size());
    for (std::size_t i : hull)
        points.push_back(screen[i]);
    out.FillPolygon(std::move(points), color);
    return true;
}

bool DrawBoxOutline(const CameraProjection& cam, const Transform& t, Bounds local, Color color,
                    DrawList& out) {
    const Vector3 lo = local.Min(), hi = local.Max();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    // The hull of the eight projected corners is the box's silhouette, so one polygon covers its
    // visible faces without sorting them.
    return DrawHull(cam, t, corners, color, out);
}

// Vertex colours only show between vertices, so each triangle is drawn with its own.
bool DrawColouredTriangles(const CameraProjection& cam, const Transform& t, const Mesh& mesh, Color tint,
                           DrawList& out) {
    const auto vertices = mesh.Vertices();
    const auto colors = mesh.Colors();
    const auto triangles = mesh.Triangles();
    // All vertices are projected once up front, since triangles may share them, and a failure is
    // found before anything has been appended.
    std::vector<Vector2> screen(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 s = cam.WorldToScreen(t.TransformPoint(vertices[i]));
        if (!cam.InFront(s.z)) return false;
        screen[i] = Vector2(s.x, s.y);
    }
    // Testing k + 2 leaves out an incomplete group of one or two indices at the end.
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
        std::vector<Vector2> points;
        std::vector<Color> pointColors;
        for (std::size_t j = 0; j < 3; ++j) {
            const auto v =
                static_cast<std::size_t>(triangles[k + j]); // below the vertex count (Mesh keeps it so)
            points.push_back(screen[v]);
            pointColors.push_back(Multiply(colors[v], tint));
        }
        out.FillPolygon(std::move(points), std::move(pointColors));
    }
    return !triangles.empty();
}

bool DrawWeightGrid(const CameraProjection& cam, const Transform& t, const Mesh& mesh,
                    const Material& material, WeightImageCache& images, DrawList& out) {
    std::shared_ptr<const PixelImage> image = images.Get(material);
    if (!image) return false;
    const WeightGrid grid = WeightImageCache::GridOf(material);
    // Fewer than two points along a side leave no interval, and the step below would divide by
    // zero.
    if (grid.CountX < 2 || grid.CountZ < 2) return false;
    const Bounds b = mesh.GetBounds();
    const Vector3 origin = material.HasProperty(ShaderProperties::GridOrigin())
                               ? Vector3(material.GetVector(ShaderProperties::GridOrigin()))
                               : Vector3(b.Min().x, b.center.y, b.Min().z);
    Vector3 step(b.size.x / static_cast<float>(grid.CountX - 1), 0,
                 b.size.z / static_cast<float>(grid.CountZ - 1));
    // A spacing set on the material replaces the step taken from the mesh bounds, so the drawn
    // span may differ from the mesh. Only x and z are read.
    if (material.HasProperty(ShaderProperties::GridSpacing())) {
        const Vector4 s = material.GetVector(ShaderProperties::GridSpacing());
        step = Vector3(s.x, 0, s.z);
    }
    // N points enclose N - 1 intervals: 5 points spaced 0.5 apart span 2.
    const float spanX = step.x * static_cast<float>(grid.CountX - 1);
    const float spanZ = step.z * static_cast<float>(grid.CountZ - 1);
    // Point (0, 0) is pixel (0, 0) at the image's top; texel centres sit on the points.
    const std::array<Vector3, 4> local = {origin, origin + Vector3(spanX, 0, 0),
                                          origin + Vector3(spanX, 0, spanZ), origin + Vector3(0, 0, spanZ)};
    std::array<Vector3, 4> world;
    for (std::size_t i = 0; i < 4; ++i)
        world[i] = t.TransformPoint(local[i]);
    std::array<Vector2, 4> screen;
    if (!ProjectAll(cam, world, screen)) return false;
    // Insets the coordinates by half a texel so that the grid's corners fall on the centres of the
    // outer pixels. With CountX = 5, u runs from 0.1 to 0.9.
    const float u0 = 0.5f / static_cast<float>(grid.CountX), u1 = 1 - u0;
    const float v0 = 0.5f / static_cast<float>(grid.CountZ), v1 = 1 - v0;
    out.FillTexturedPolygon({screen.begin(), screen.end()}, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                            std::move(image));
    return true;
}

bool DrawMesh(const CameraProjection& cam, const MeshRenderer& r, WeightImageCache& images, DrawList& out) {
    const Mesh* mesh = r.DrawnMesh();
    if (mesh == nullptr || mesh->Vertices().empty()) return false;
    const Transform& t = r.GetTransform();
    const Material* material = FirstLiveMaterial(r);
    // The weight image takes precedence over the mesh's shape; when the grid cannot be drawn, the
    // code below draws the mesh in its plain colour.
    if (material != nullptr && !material->GetFloatArray(ShaderProperties::ColorWeights()).empty() &&
        DrawWeightGrid(cam, t, *mesh, *material, images, out))
        return true;
    const Color color = MaterialColor(material);
    if (mesh->Shape() == MeshShape::Sphere) {
        const Bounds b = mesh->GetBounds();
        const Vector3 scale = t.LossyScale();
        // A sphere stays round under uneven scale and takes its largest axis. The absolute value
        // keeps a mirrored axis positive: extents of 0.5 with scale (1, -2, 1) give radius 1.
        const float radius = std::max({b.Extents().x * std::abs(scale.x), b.Extents().y * std::abs(scale.y),
                                       b.Extents().z * std::abs(scale.z)});
        const Vector3 centre = t.TransformPoint(b.center);
        const Vector3 c = cam.WorldToScreen(centre);
        // Projects a second point one radius along the camera's up axis; its pixel distance from
        // the centre becomes the disc's radius, so perspective shrinks the disc with distance.
        const Vector3 edge = cam.WorldToScreen(centre + cam.CameraUp() * radius);
        if (!cam.InFront(c.z) || !cam.InFront(edge.z)) return false;
        const float px = (Vector2(edge.x, edge.y) - Vector2(c.x, c.y)).Magnitude();
        out.FillEllipse(Rect(c.x - px, c.y - px, 2 * px, 2 * px), color);
        return true;
    }
    if (mesh->IsFlat()) {
        // Without triangles there is nothing to carry the vertex colours, so the outline in the
        // material's colour is drawn instead.
        if (!mesh->Colors().empty() && !mesh->Triangles().empty())
            return DrawColouredTriangles(cam, t, *mesh, color, out);
        return DrawHull(cam, t, mesh->Vertices(), color, out);
    }
    return DrawBoxOutline(cam, t, mesh->GetBounds(), color, out);
}

bool DrawBlob(const CameraProjection& cam, const SkinnedMeshRenderer& r, DrawList& out) {
    // These bounds are already in world space, so the corners are projected without the transform.
    const Bounds b = r.GetBounds();
    const Vector3 lo = b.Min(), hi = b.Max();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    std::array<Vector2, 8> screen;
    if (!ProjectAll(cam, corners, screen)) return false;
    // The ellipse fills the axis-aligned screen rectangle around all eight projected corners.
    Vector2 min = screen[0], max = screen[0];
    for (const Vector2& p : screen) {
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    out.FillEllipse(Rect(min.x, min.y, max.x - min.x, max.y - min.y), MaterialColor(FirstLiveMaterial(r)));
    return true;
}

bool DrawSprite(const CameraProjection& cam, const SpriteRenderer& r, DrawList& out) {
    const Sprite* sprite = r.GetSprite();
    if (sprite == nullptr) return false;
    const Vector2 size = r.DrawnSize();
    const Vector2 pivot = sprite->Pivot();
    // The pivot lies at the local origin. With size (2, 1) and pivot (0.5, 0), x runs from -1 to 1
    // and y from 0 to 1.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    const Transform& t = r.GetTransform();
    const std::array<Vector3, 4> world = {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x1, y0, 0}),
                                          t.TransformPoint({x1, y1, 0}), t.TransformPoint({x0, y1, 0})};
    std::array<Vector2, 4> screen;
    if (!ProjectAll(cam, world, screen)) return false;
    if (sprite->Image()) {
        // The lower corners get v = 1 because v = 0 is the top of the image.
        out.FillTexturedPolygon({screen.begin(), screen.end()}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
                                sprite->Image(), r.GetColor());
    } else {
        out.FillPolygon({screen.begin(), screen.end()}, Multiply(sprite->FillColor(), r.GetColor()));
    }
    return true;
}

} // namespace

Color MaterialColor(const Material* material) {
    if (material == nullptr) return Color::White();
    if (material->HasProperty(ShaderProperties::Color()))
        return material->GetColor(ShaderProperties::Color());
    if (material->HasProperty(ShaderProperties::BaseColor()))
        return material->GetColor(ShaderProperties::BaseColor());
    return Color::White();
}

bool AppendRendererShapes(const CameraProjection& camera, const Renderer& renderer, WeightImageCache& images,
                          DrawList& out) {
    // The first matching type decides: when its helper draws nothing, the later types are not
    // tried.
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer))
        return DrawMesh(camera, *mesh, images, out);
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        return DrawBlob(camera, *skinned, out);
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer))
        return DrawSprite(camera, *sprite, out);
    return false;
}

} // namespace engine
