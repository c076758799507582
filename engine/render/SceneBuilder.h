#pragma once
// Builds a camera's SceneView (SceneFrame.h) from renderers, shadows and particles:
//   - a mesh whose material has _ColorWeights (a floor tile): a quad over its grid showing
//     the weight picture, shaded as a floor;
//   - a sphere mesh: a round sphere of the mesh's radius; a skinned mesh (a character): a
//     soft blob filling its bounds; any other mesh: its triangles (the bounding box when it
//     has none), each with its face's normal;
//   - a sprite: its picture (or fill colour) on the sprite's rectangle.
// Materials with the Lit shader are lit by the scene's light; others keep their colour. Flat
// things of negative sorting orders get a depth bias by their order, so a mark on a tile or
// a tile on the ground stays on top of what lies under it; a renderer of a positive order (a
// face, a topping) is lifted towards the camera, so it shows over the body it sits in. A
// veiled renderer (see-through) and any colour with alpha below 1 is blended, far to near.

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/SceneFrame.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class Transform;
class WeightImageCache;
struct Particle;
struct UnitShape;

// The placement of a transform in the world, composed down its parent chain.
Matrix4x4 LocalToWorld(const Transform& t);

class SceneBuilder {
public:
    // World units a face of sorting order 1 is lifted by, per unit of its scale.
    static constexpr float kLiftPerOrder = 0.35f;
    // How dark a shadow is at its middle under a body standing on the ground, and how far it
    // reaches past the body's widest point.
    static constexpr float kShadowAlpha = 0.45f;
    static constexpr float kShadowReach = 1.5f;

    // Starts a view of the camera into out (cleared).
    void Begin(SceneView& out, const Camera& camera);
    // Adds the renderer's shapes, veiled (alpha times `veil`) when veil is below 1; false when
    // it has nothing to draw.
    bool AddRenderer(const Renderer& renderer, WeightImageCache& images, float veil = 1);
    // A soft round shadow on the ground under these world bounds; nothing when they lie on it
    // or below it.
    void AddShadow(const Bounds& caster);
    // The live particles as dots facing the camera, each coloured and sized as its system says.
    void AddParticles(const ParticleSystem& system);
    // Sorts and batches what was added.
    void End();

private:
    struct Piece {
        uint32_t First; // into _indices
        uint32_t Count;
        SceneShading Shading;
        const PixelImage* Texture;
        std::shared_ptr<const PixelImage> Hold;
        bool Blend;
        bool Cull;
        int Group;   // 0 opaque, 1 shadows, 2 blended
        float Depth; // along the camera's forward
        std::size_t Sequence;
    };

    // How one renderer's triangles are drawn.
    struct Style {
        SceneShading Shading = SceneShading::Unlit;
        Color Tint = Color::White();
        float Bias = 0;
        float Lift = 0;
        bool Blend = false;
        float Depth = 0;
    };
    bool AddMesh(const Renderer& r, const Mesh& mesh, const Material* material, WeightImageCache& images,
                 float veil);
    bool AddWeightTile(const Mesh& mesh, const Matrix4x4& m, const Material& material,
                       WeightImageCache& images, float veil, int order);
    void AddTriangles(const Mesh& mesh, const Matrix4x4& m, const Style& style, bool closed);
    void AddUnitShape(const UnitShape& shape, const Matrix4x4& m, const Style& style);
    void AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Vector3 normal, Color32 color,
                 Color32 second, SceneShading shading, float bias);

    uint32_t AddVertex(const SceneVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }
    void BeginPiece();
    void EndPiece(SceneShading shading, std::shared_ptr<const PixelImage> texture, bool blend, bool cull,
                  int group, float depth);
    // Moves a point towards the eye by `lift` world units, keeping where it lands on screen.
    Vector3 Lifted(Vector3 p, float lift) const;

    SceneView* _out = nullptr;
    Vector3 _eye;
    Vector3 _forward;
    Vector3 _right;
    Vector3 _up;
    bool _orthographic = false;
    std::vector<uint32_t> _indices;
    std::vector<Piece> _pieces;
    std::vector<std::size_t> _order;
    std::vector<Vector3> _scratch; // a mesh's vertices in the world
    struct Dot {
        Vector3 At;
        float Depth;
        const Particle* Source;
    };
    std::vector<Dot> _dots;
    uint32_t _pieceFirst = 0;
};

} // namespace engine
