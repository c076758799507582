/*
 * Turns renderers, shadows and particles into one view's triangles and batches. Begin binds the
 * output view and caches the camera's position and axes for the Add methods. Each shape is
 * recorded between BeginPiece and EndPiece as a range of _indices with its draw state. Vertices go
 * straight into the view, while indices wait until End sorts the pieces: opaque first, then
 * shadows, then blended ones from far to near. End copies the indices over, joins neighbours of
 * equal state and lets go of the view, so Begin must be called again before anything more is
 * added.
 */
#include "engine/render/SceneBuilder.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererShapes.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WeightImageCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float MaxScale(const Matrix4x4& m) {
    const Vector3 s = m.LossyScale();
    // Absolute values let a mirrored axis count by its size: scale (1, -3, 2) gives 3.
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

// The matrix that takes normals: the inverse transpose of the placement's 3 × 3 part.
Matrix4x4 NormalMatrix(const Matrix4x4& m) {
    return Matrix4x4::Transpose(Matrix4x4::Inverse(m));
}

Vector3 Unit(Vector3 v, Vector3 fallback) {
    const float sq = v.SqrMagnitude();
    // Vectors shorter than about 1e-10 have no usable direction, and dividing by their length
    // would blow up, so the caller's fallback is used.
    return sq > 1e-20f ? v * (1.0f / std::sqrt(sq)) : fallback;
}

bool IsLit(const Material* material) {
    // A missing material or shader counts as unlit here; AddRenderer treats a skinned mesh without
    // a material as lit by its own test.
    return material != nullptr && material->GetShader() != nullptr &&
           material->GetShader()->Hint() == ShaderHint::Lit;
}

const Material* LiveMaterial(const Renderer& r) {
    const Material* m = r.SharedMaterial();
    return Material::IsLive(m) ? m : nullptr;
}

std::array<Vector3, 8> Corners(const Bounds& b) {
    // Bits 1, 2 and 4 of the index pick the high side of x, y and z, so corner 6 is (lo.x, hi.y,
    // hi.z). kBoxTriangles relies on this numbering.
    const Vector3 lo = b.Min(), hi = b.Max();
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] =
            Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    return out;
}

// The box's triangles over Corners' numbering (winding is mended when they are added).
constexpr int kBoxTriangles[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

float Cross2(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points on the local x-z plane, counter-clockwise (monotone chain).
std::vector<std::size_t> HullXZ(std::span<const Vector3> points) {
    std::vector<std::size_t> idx(points.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // Local z becomes the second coordinate and y is dropped, so the hull suits outlines that lie
    // on the x-z plane.
    const auto flat = [&](std::size_t i) { return Vector2(points[i].x, points[i].z); };
    std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return flat(a).x < flat(b).x || (flat(a).x == flat(b).x && flat(a).y < flat(b).y);
    });
    // With an empty result the fan in AddTriangles adds nothing, and EndPiece then records no
    // piece.
    if (idx.size() < 3) return {};
    std::vector<std::size_t> hull(2 * idx.size());
    std::size_t k = 0;
    for (std::size_t i : idx) {
        // Removes points that turn the wrong way or lie in line, so the fan gets no zero-area
        // triangles from points along an edge.
        while (k >= 2 && Cross2(flat(hull[k - 2]), flat(hull[k - 1]), flat(i)) <= 0)
            --k;
        hull[k++] = i;
    }
    // The return side starts at the last point but one, and lower protects the side already built
    // from being popped.
    for (std::size_t j = idx.size() - 1, lower = k + 1; j-- > 0;) {
        const std::size_t i = idx[j];
        while (k >= lower && Cross2(flat(hull[k - 2]), flat(hull[k - 1]), flat(i)) <= 0)
            --k;
        hull[k++] = i;
    }
    // The starting point was added again at the end of the walk, so it is cut.
    hull.resize(k - 1);
    return hull;
}

} // namespace

Matrix4x4 LocalToWorld(const Transform& t) {
    // The parent's matrix stands on the left, so a point passes through its own placement first.
    // With a parent at x = 10 scaled by 2, a child at local x = 1 ends up at x = 12. Multiplying
    // whole matrices also keeps the shear that a rotated child gets from an unevenly scaled
    // parent.
    const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    const Transform* parent = t.Parent();
    return parent != nullptr ? LocalToWorld(*parent) * local : local;
}

void SceneBuilder::Begin(SceneView& out, const Camera& camera) {
    // Only the pointer is kept, so the view must stay alive until End.
    _out = &out;
    out.Clear();
    // Leftovers from an earlier view must go, because pieces refer to positions in _indices, and
    // those refer to vertices of the view just cleared.
    _indices.clear();
    _pieces.clear();
    const Transform& t = camera.GetTransform();
    _eye = t.Position();
    _forward = t.Forward();
    _right = t.Right();
    _up = t.Up();
    _orthographic = camera.Orthographic();
    out.Viewport = camera.PixelRect();
    out.View = camera.WorldToCameraMatrix();
    out.Projection = camera.ProjectionMatrix();
    out.Eye = _eye;
    SceneLight& light = out.Light;
    light.Direction = RenderSettings::SunDirection();
    light.Sun = RenderSettings::SunColor();
    light.Sky = RenderSettings::AmbientSkyColor();
    // Flat mode uses the sky colour for all three directions, which makes the ambient light the
    // same whichever way a surface faces. The other modes keep the three separate colours.
    const bool flat = RenderSettings::GetAmbientMode() == AmbientMode::Flat;
    light.Equator = flat ? light.Sky : RenderSettings::AmbientEquatorColor();
    light.Ground = flat ? light.Sky : RenderSettings::AmbientGroundColor();
}

uint32_t SceneBuilder::AddVertex(const SceneVertex& v) {
    _out->Vertices.push_back(v);
    // The returned index is the vertex's position in the whole view, not within the piece.
    return static_cast<uint32_t>(_out->Vertices.size() - 1);
}

void SceneBuilder::BeginPiece() {
    // Pieces do not nest: a second call before EndPiece would move the start and lose the first
    // range.
    _pieceFirst = static_cast<uint32_t>(_indices.size());
}

void SceneBuilder::EndPiece(SceneShading shading, std::shared_ptr<const PixelImage> texture, bool blend,
                            bool cull, int group, float depth) {
    const auto count = static_cast<uint32_t>(_indices.size()) - _pieceFirst;
    // A shape that added no triangles leaves no piece, so End does not open an empty batch for it.
    if (count == 0) return;
    // Must be read before the move in the next statement empties the pointer. The raw copy serves
    // for comparing, while the moved one keeps the image alive.
    const PixelImage* raw = texture.get();
    // The last value is the number of pieces so far, which becomes the Sequence that End uses to
    // break ties.
    _pieces.push_back(
        {_pieceFirst, count, shading, raw, std::move(texture), blend, cull, group, depth, _pieces.size()});
}

Vector3 SceneBuilder::Lifted(Vector3 p, float lift) const {
    if (lift <= 0) return p;
    // Moves the point towards the viewer, so it wins the depth test but hardly shifts on screen.
    // In perspective that is along the line to the eye; in an orthographic view it is against the
    // view direction, and the same for every point. A point exactly at the eye takes that
    // direction too.
    return p + (_orthographic ? -_forward : Unit(_eye - p, -_forward)) * lift;
}

bool SceneBuilder::AddRenderer(const Renderer& renderer, WeightImageCache& images, float veil) {
    const Material* material = LiveMaterial(renderer);
    if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer)) {
        const Mesh* mesh = meshRenderer->DrawnMesh();
        if (mesh == nullptr || mesh->Vertices().empty()) return false;
        return AddMesh(renderer, *mesh, material, images, veil);
    }
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        const Bounds local = skinned->LocalBounds();
        // Stretches the unit blob to the local bounds before placing it: the scale applies first,
        // then the move to the bounds' centre, then the object's own transform.
        const Matrix4x4 m = LocalToWorld(renderer.GetTransform()) * Matrix4x4::Translate(local.center) *
                            Matrix4x4::Scale(local.Extents());
        Style style;
        style.Shading = IsLit(material) || material == nullptr ? SceneShading::Lit : SceneShading::Unlit;
        style.Tint = MaterialColor(material);
        // The veil multiplies the alpha, so 0.8 under a veil of 0.5 becomes 0.4. Any result below
        // 1 also moves the shape from the opaque group to the blended one.
        style.Tint.a *= veil;
        style.Blend = style.Tint.a < 1;
        style.Bias = static_cast<float>(renderer.SortingOrder());
        // Depth is measured along the view direction, not as distance to the eye. End uses it to
        // order blended pieces.
        style.Depth = Vector3::Dot(renderer.GetBounds().center - _eye, _forward);
        BeginPiece();
        AddUnitShape(UnitBlob(), m, style);
        // Groups set the drawing order in End: 0 is opaque, 1 is shadows and 2 is blended.
        EndPiece(style.Shading, nullptr, style.Blend, true, style.Blend ? 2 : 0, style.Depth);
        return true;
    }
    if (const auto* spriteRenderer = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        const Sprite* sprite = spriteRenderer->GetSprite();
        if (sprite == nullptr) return false;
        const Vector2 size = spriteRenderer->DrawnSize();
        const Vector2 pivot = sprite->Pivot();
        // Places the pivot at the local origin: width 2 with pivot 0.25 runs from -0.5 to 1.5.
        const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        const Matrix4x4 m = LocalToWorld(renderer.GetTransform());
        const Vector3 corners[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x1, y0, 0}),
                                    m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x0, y1, 0})};
        const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const bool image = sprite->Image() != nullptr;
        Color tint =
            image ? spriteRenderer->GetColor() : Multiply(sprite->FillColor(), spriteRenderer->GetColor());
        tint.a *= veil;
        // The midpoint of a diagonal is the rectangle's centre, wherever the pivot lies.
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        BeginPiece();
        AddQuad(corners, uvs, Unit(_eye - centre, -_forward), Color32(tint), Color32(tint),
                image ? SceneShading::Textured : SceneShading::Unlit,
                static_cast<float>(renderer.SortingOrder()));
        // A picture may have transparent pixels whatever its tint, so a sprite with an image is
        // blended even at full alpha.
        const bool blend = image || tint.a < 1;
        // Culling is off, so the sprite can be seen from both sides and a mirrored transform does
        // not hide it.
        EndPiece(image ? SceneShading::Textured : SceneShading::Unlit, image ? sprite->Image() : nullptr,
                 blend, false, blend ? 2 : 0, Vector3::Dot(centre - _eye, _forward));
        return true;
    }
    return false;
}

bool SceneBuilder::AddMesh(const Renderer& r, const Mesh& mesh, const Material* material,
                           WeightImageCache& images, float veil) {
    const Matrix4x4 m = LocalToWorld(r.GetTransform());
    // When the tile cannot be built, nothing has been added yet, and the mesh goes on as a plain
    // shape below.
    if (material != nullptr && !material->GetFloatArray(ShaderProperties::ColorWeights()).empty() &&
        AddWeightTile(mesh, m, *material, images, veil, r.SortingOrder()))
        return true;
    Style style;
    style.Shading = IsLit(material) ? SceneShading::Lit : SceneShading::Unlit;
    style.Tint = MaterialColor(material);
    style.Tint.a *= veil;
    style.Bias = static_cast<float>(r.SortingOrder());
    // A face or a topping sits inside the body it is drawn over: lifted clear of it.
    style.Lift =
        r.SortingOrder() > 0 ? static_cast<float>(r.SortingOrder()) * kLiftPerOrder * MaxScale(m) : 0;
    // The centre comes from the world bounds, so the whole mesh is sorted by a single depth.
    style.Depth = Vector3::Dot(r.GetBounds().center - _eye, _forward);
    // One see-through vertex is enough to blend the whole mesh, because blending is set per piece
    // and not per triangle.
    bool hasAlpha = style.Tint.a < 1;
    for (const Color& c : mesh.Colors())
        hasAlpha = hasAlpha || c.a < 1;
    style.Blend = hasAlpha;
    const int group = style.Blend ? 2 : 0;
    if (mesh.Shape() == MeshShape::Sphere) {
        const Bounds b = mesh.GetBounds();
        const Vector3 scale = m.LossyScale();
        const float radius = std::max({b.Extents().x * std::abs(scale.x), b.Extents().y * std::abs(scale.y),
                                       b.Extents().z * std::abs(scale.z)});
        // Built from the centre and one radius only, so rotation, mirroring and uneven scale drop
        // out and the sphere stays round.
        const Matrix4x4 place =
            Matrix4x4::Translate(m.MultiplyPoint3x4(b.center)) * Matrix4x4::Scale(Vector3::One() * radius);
        BeginPiece();
        AddUnitShape(UnitSphere(), place, style);
        EndPiece(style.Shading, nullptr, style.Blend, true, group, style.Depth);
        return true;
    }
    // Only a closed mesh has an inside, so only there can back faces be culled; a flat one must
    // show from both sides.
    const bool closed = !mesh.IsFlat();
    BeginPiece();
    AddTriangles(mesh, m, style, closed);
    EndPiece(style.Shading, nullptr, style.Blend, closed, group, style.Depth);
    return true;
}

bool SceneBuilder::AddWeightTile(const Mesh& mesh, const Matrix4x4& m, const Material& material,
                                 WeightImageCache& images, float veil, int order) {
    std::shared_ptr<const PixelImage> image = images.Get(material);
    if (!image) return false;
    const WeightGrid grid = WeightImageCache::GridOf(material);
    // Two points per side are the least that span an area, and they keep the divisions below away
    // from zero.
    if (grid.CountX < 2 || grid.CountZ < 2) return false;
    const Bounds b = mesh.GetBounds();
    const Vector3 origin = material.HasProperty(ShaderProperties::GridOrigin())
                               ? Vector3(material.GetVector(ShaderProperties::GridOrigin()))
                               : Vector3(b.Min().x, b.center.y, b.Min().z);
    // Spreads the points evenly over the mesh bounds: a width of 4 with 5 points gives a step of
    // 1. The material's own spacing, when set, replaces this.
    Vector3 step(b.size.x / static_cast<float>(grid.CountX - 1), 0,
                 b.size.z / static_cast<float>(grid.CountZ - 1));
    if (material.HasProperty(ShaderProperties::GridSpacing())) {
        const Vector4 s = material.GetVector(ShaderProperties::GridSpacing());
        step = Vector3(s.x, 0, s.z);
    }
    const float spanX = step.x * static_cast<float>(grid.CountX - 1);
    const float spanZ = step.z * static_cast<float>(grid.CountZ - 1);
    const Vector3 corners[4] = {m.MultiplyPoint3x4(origin), m.MultiplyPoint3x4(origin + Vector3(spanX, 0, 0)),
                                m.MultiplyPoint3x4(origin + Vector3(spanX, 0, spanZ)),
                                m.MultiplyPoint3x4(origin + Vector3(0, 0, spanZ))};
    // Half a texel of inset puts the outer grid points on pixel centres, so filtering blends only
    // between neighbouring points. With CountX = 4, u runs from 0.125 to 0.875.
    const float u0 = 0.5f / static_cast<float>(grid.CountX), u1 = 1 - u0;
    const float v0 = 0.5f / static_cast<float>(grid.CountZ), v1 = 1 - v0;
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const Color floor = material.HasProperty(ShaderProperties::FloorColor())
                            ? material.GetColor(ShaderProperties::FloorColor())
                            : ShaderProperties::DefaultFloorColor();
    const Color dirt = material.HasProperty(ShaderProperties::DirtColor())
                           ? material.GetColor(ShaderProperties::DirtColor())
                           : ShaderProperties::DefaultDirtColor();
    // The picture carries the alpha; the first colour's alpha is the veil.
    const Vector3 normal = Unit(NormalMatrix(m).MultiplyVector(Vector3::Up()), Vector3::Up());
    BeginPiece();
    // Floor and dirt travel as the vertex's two colours, so tiles with different colours can share
    // a batch as long as they share the image.
    AddQuad(corners, uvs, normal, Color32(floor.WithAlpha(veil)), Color32(dirt.WithAlpha(1)),
            SceneShading::Floor, static_cast<float>(order));
    // The alpha of either colour matters here, although the vertices do not carry it, because the
    // picture does.
    const bool blend = floor.a < 1 || dirt.a < 1 || veil < 1;
    // The texture is part of the draw state, so tiles with different images end up in separate
    // batches.
    EndPiece(SceneShading::Floor, std::move(image), blend, false, blend ? 2 : 0,
             Vector3::Dot((corners[0] + corners[2]) * 0.5f - _eye, _forward));
    return true;
}

void SceneBuilder::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Vector3 normal,
                           Color32 color, Color32 second, SceneShading shading, float bias) {
    uint32_t at[4];
    for (int i = 0; i < 4; ++i)
        at[i] = AddVertex({corners[i], normal, color, second, uvs[i], bias, static_cast<float>(shading)});
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
    // order around the quad. Quads built in this file are drawn without culling, so either
    // direction round will do.
    AddTriangle(at[0], at[1], at[2]);
    AddTriangle(at[0], at[2], at[3]);
}

void SceneBuilder::AddTriangles(const Mesh& mesh, const Matrix4x4& m, const Style& style, bool closed) {
    const auto vertices = mesh.Vertices();
    const auto colors = mesh.Colors();
    // For a closed mesh the centre of the bounds stands for the inside, and emit turns each face
    // away from it.
    const Vector3 centre = m.MultiplyPoint3x4(mesh.GetBounds().center);
    const auto shading = static_cast<float>(style.Shading);
    const Color32 tint(style.Tint);
    const auto emit = [&](Vector3 a, Vector3 b, Vector3 c, Color32 ca, Color32 cb, Color32 cc) {
        // Every triangle gets its own three vertices and one face normal, which gives flat
        // shading; sharing vertices would force neighbouring faces to share a normal.
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (closed) {
            // Outward, so that back faces can be left out.
            if (Vector3::Dot(n, (a + b + c) * (1.0f / 3) - centre) < 0) {
                // Swapping two corners reverses the winding, so their colours must swap along with
                // them and the normal must be negated to match.
                std::swap(b, c);
                std::swap(cb, cc);
                n = n * -1.0f;
            }
        } else if (Vector3::Dot(n, _orthographic ? -_forward : _eye - a) < 0) {
            n = n * -1.0f; // a flat picture is lit from the side it is seen from
        }
        // A triangle without area has no normal, so it falls back to up.
        n = Unit(n, Vector3::Up());
        // The lift comes after the normal and the side test, which therefore work on the true
        // positions.
        const uint32_t i0 = AddVertex({Lifted(a, style.Lift), n, ca, ca, {}, style.Bias, shading});
        const uint32_t i1 = AddVertex({Lifted(b, style.Lift), n, cb, cb, {}, style.Bias, shading});
        const uint32_t i2 = AddVertex({Lifted(c, style.Lift), n, cc, cc, {}, style.Bias, shading});
        AddTriangle(i0, i1, i2);
    };
    const auto colour = [&](std::size_t v) {
        // A vertex without a colour of its own takes the plain tint.
        return v < colors.size() ? Color32(Multiply(colors[v], style.Tint)) : tint;
    };
    const auto triangles = mesh.Triangles();
    if (!triangles.empty()) {
        // Reuses one buffer across meshes to save allocations, and transforms each vertex once
        // even when several triangles share it.
        std::vector<Vector3>& world = _scratch;
        world.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i)
            world[i] = m.MultiplyPoint3x4(vertices[i]);
        for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
            // Mesh keeps every index below the vertex count.
            const auto a = static_cast<std::size_t>(triangles[k]),
                       b = static_cast<std::size_t>(triangles[k + 1]),
                       c = static_cast<std::size_t>(triangles[k + 2]);
            emit(world[a], world[b], world[c], colour(a), colour(b), colour(c));
        }
        return;
    }
    // A closed mesh without triangles is shown as its bounding box, transformed corner by corner
    // so that it follows the object's rotation.
    if (closed) {
        const auto corners = Corners(mesh.GetBounds());
        for (std::size_t k = 0; k + 2 < std::size(kBoxTriangles); k += 3) {
            emit(m.MultiplyPoint3x4(corners[static_cast<std::size_t>(kBoxTriangles[k])]),
                 m.MultiplyPoint3x4(corners[static_cast<std::size_t>(kBoxTriangles[k + 1])]),
                 m.MultiplyPoint3x4(corners[static_cast<std::size_t>(kBoxTriangles[k + 2])]), tint, tint,
                 tint);
        }
        return;
    }
    // A flat outline without triangles: a fan over its hull.
    const std::vector<std::size_t> hull = HullXZ(vertices);
    // Each triangle joins hull point 0 to one further edge, so a hull of five points gives three
    // triangles. This covers the outline fully because a hull is convex.
    for (std::size_t k = 1; k + 1 < hull.size(); ++k) {
        emit(m.MultiplyPoint3x4(vertices[hull[0]]), m.MultiplyPoint3x4(vertices[hull[k]]),
             m.MultiplyPoint3x4(vertices[hull[k + 1]]), colour(hull[0]), colour(hull[k]),
             colour(hull[k + 1]));
    }
}

void SceneBuilder::AddUnitShape(const UnitShape& shape, const Matrix4x4& m, const Style& style) {
    const Matrix4x4 normals = NormalMatrix(m);
    const Color32 tint(style.Tint);
    const auto shading = static_cast<float>(style.Shading);
    // The shape's indices count from zero, so they are shifted past the vertices already in the
    // view: with 24 present, index 3 becomes 27.
    const auto base = static_cast<uint32_t>(_out->Vertices.size());
    for (std::size_t i = 0; i < shape.Positions.size(); ++i) {
        const Vector3 p = Lifted(m.MultiplyPoint3x4(shape.Positions[i]), style.Lift);
        // Normals need their own matrix, since uneven scale would tilt them off the surface, and
        // they are brought back to unit length afterwards.
        const Vector3 n = Unit(normals.MultiplyVector(shape.Normals[i]), Vector3::Up());
        _out->Vertices.push_back({p, n, tint, tint, {}, style.Bias, shading});
    }
    // A mirroring placement turns the winding inside out.
    const bool mirrored = m.Determinant() < 0;
    for (std::size_t k = 0; k + 2 < shape.Indices.size(); k += 3) {
        const uint32_t a = base + shape.Indices[k], b = base + shape.Indices[k + 1],
                       c = base + shape.Indices[k + 2];
        if (mirrored) {
            AddTriangle(a, c, b);
        } else {
            AddTriangle(a, b, c);
        }
    }
}

void SceneBuilder::AddShadow(const Bounds& caster) {
    const float ground = RenderSettings::ShadowPlaneHeight();
    const float bottom = caster.Min().y;
    // A caster wholly at or below the ground has nothing above it to throw a shadow.
    if (caster.Max().y <= ground) return;
    // The wider of the two horizontal extents sets the size, so the shadow is round even under a
    // long object.
    const float radius = std::max(caster.Extents().x, caster.Extents().z) * kShadowReach;
    // Written as a negated comparison so that a NaN radius is rejected along with tiny ones.
    if (!(radius > 1e-3f)) return;
    // Fainter the higher it flies, gone at a few times its size.
    const float height = std::max(0.0f, bottom - ground);
    // With radius 1 the fade spans 3 * 1 + 1 = 4 units: a caster 2 above the ground has half the
    // full alpha, and at 4 the shadow is gone.
    const float alpha = kShadowAlpha * std::clamp(1 - height / (3 * radius + 1), 0.0f, 1.0f);
    if (alpha <= 0.01f) return;
    // A small step above the ground keeps the quad from sharing its depth with a floor at the same
    // height.
    const float y = ground + 0.002f;
    const Vector3 c(caster.center.x, y, caster.center.z);
    // Lifted towards the camera so that it also shows on a pad or mat lying on the floor.
    constexpr float kLift = 0.1f;
    const Vector3 corners[4] = {
        Lifted(c + Vector3(-radius, 0, -radius), kLift), Lifted(c + Vector3(radius, 0, -radius), kLift),
        Lifted(c + Vector3(radius, 0, radius), kLift), Lifted(c + Vector3(-radius, 0, radius), kLift)};
    // Coordinates run from -1 to 1 with zero in the middle, so their length gives the distance
    // from the shadow's centre in radii.
    const Vector2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Color32 shade(Color(0.05f, 0.05f, 0.1f, alpha));
    BeginPiece();
    AddQuad(corners, uvs, Vector3::Up(), shade, shade, SceneShading::Shadow, 0);
    // Group 1 draws after the opaque shapes, so the shadow darkens what is already there, and
    // before the blended ones, which then cover it.
    EndPiece(SceneShading::Shadow, nullptr, true, false, 1, Vector3::Dot(c - _eye, _forward));
}

void SceneBuilder::AddParticles(const ParticleSystem& system) {
    const auto particles = system.Particles();
    if (particles.empty()) return;
    const Matrix4x4 m = LocalToWorld(system.GetTransform());
    // Particles have a single size, so an uneven scale is reduced to its largest axis.
    const float scale = MaxScale(m);
    // Far to near within the system, so that nearer dots blend over farther ones.
    _dots.clear();
    for (const Particle& p : particles) {
        const Vector3 at = m.MultiplyPoint3x4(p.Position);
        // Keeps a pointer to the particle instead of a copy; it is used only within this call.
        _dots.push_back({at, Vector3::Dot(at - _eye, _forward), &p});
    }
    std::sort(_dots.begin(), _dots.end(), [](const Dot& a, const Dot& b) { return a.Depth > b.Depth; });
    const Vector2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    BeginPiece();
    Vector3 sum = Vector3::Zero();
    for (const Dot& d : _dots) {
        const float half = system.ParticleSize(*d.Source) * scale * 0.5f;
        const Color color = system.ParticleColor(*d.Source);
        // The negated tests also skip a NaN size or alpha.
        if (!(half > 0) || !(color.a > 0)) continue;
        // Built from the camera's own axes, so each dot faces the screen however the system is
        // turned.
        const Vector3 r = _right * half, u = _up * half;
        const Vector3 corners[4] = {d.At - r - u, d.At + r - u, d.At + r + u, d.At - r + u};
        const Color32 c(color);
        AddQuad(corners, uvs, -_forward, c, c, SceneShading::Particle, 0);
        sum += d.At;
    }
    const Vector3 centre = sum * (1.0f / static_cast<float>(_dots.size()));
    // The whole system is one blended piece, so it is sorted against other pieces by a single
    // depth; its dots keep the order sorted above.
    EndPiece(SceneShading::Particle, nullptr, true, false, 2, Vector3::Dot(centre - _eye, _forward));
}

void SceneBuilder::End() {
    SceneView& out = *_out;
    // Sorts positions instead of the pieces themselves, which avoids moving the texture pointers
    // they hold.
    _order.resize(_pieces.size());
    for (std::size_t i = 0; i < _order.size(); ++i)
        _order[i] = i;
    std::sort(_order.begin(), _order.end(), [&](std::size_t ia, std::size_t ib) {
        const Piece& a = _pieces[ia];
        const Piece& b = _pieces[ib];
        if (a.Group != b.Group) return a.Group < b.Group;
        if (a.Group == 0) {
            // Opaque: grouped by state, so each state is one draw; closed shapes first, so
            // the floor behind them fails the depth test instead of being shaded.
            if (a.Cull != b.Cull) return a.Cull;
            if (a.Shading != b.Shading) return a.Shading < b.Shading;
            // std::less gives a consistent order even for pointers to unrelated objects, which the
            // built-in comparison does not promise. The order itself is arbitrary; it only brings
            // equal textures together.
            if (a.Texture != b.Texture) return std::less<const PixelImage*>()(a.Texture, b.Texture);
        } else if (a.Group == 2 && a.Depth != b.Depth) {
            return a.Depth > b.Depth;
        }
        // Ties keep the order in which the pieces were added, which also orders shadows. No two
        // pieces share a Sequence, so the result does not depend on std::sort being stable.
        return a.Sequence < b.Sequence;
    });
    out.Indices.reserve(_indices.size());
    for (std::size_t i : _order) {
        const Piece& p = _pieces[i];
        SceneBatch* last = out.Batches.empty() ? nullptr : &out.Batches.back();
        // A new batch starts only when the state differs from the previous one. Joining neighbours
        // alone preserves the sorted order, which blended pieces depend on.
        if (last == nullptr || last->Shading != p.Shading || last->Texture.get() != p.Texture ||
            last->Blend != p.Blend || last->Cull != p.Cull) {
            out.Batches.push_back(
                {static_cast<uint32_t>(out.Indices.size()), 0, p.Shading, p.Hold, p.Blend, p.Cull});
            last = &out.Batches.back();
        }
        out.Indices.insert(out.Indices.end(), _indices.begin() + p.First,
                           _indices.begin() + p.First + p.Count);
        // Two neighbours of equal state with 36 and 6 indices become one batch with a Count of 42.
        last->Count += p.Count;
    }
    // Also releases the builder's hold on the textures; the batches keep their own.
    _pieces.clear();
    _out = nullptr;
}

} // namespace engine
