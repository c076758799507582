#pragma once
// What one camera sees of the world, for a backend that draws with a depth buffer: triangles
// in world space with normals, colours and texture coordinates, cut into batches that share
// a texture and a blend state, with the camera's matrices and the scene's light. The world
// renderer builds it (SceneBuilder.h), so what is drawn (faces lifted over their bodies,
// shadows, particles, the see-through veil) is decided in one place and can be checked
// without a GPU; the backend only uploads and draws.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct PixelImage;

// How a vertex's pixels are coloured (the shader's branch).
enum class SceneShading : uint8_t {
    Unlit = 0, // the vertex colour
    Lit = 1,   // the vertex colour under the scene's light
    Floor = 2, // a floor tile: the texture is its weight picture, Color the clean and Second the dirt colour
    Textured = 3, // the texture times the vertex colour
    Shadow = 4,   // a soft round spot: UV runs over -1..1 from its centre
    Particle = 5, // a soft round dot, as Shadow
};

struct SceneVertex {
    Vector3 Position;
    Vector3 Normal;
    Color32 Color;
    Color32 Second;
    Vector2 UV;
    // Depth bias in sorting-order steps: positive is nearer the camera. Keeps flat things on the
    // floor in their order without lifting them visibly.
    float Bias = 0;
    float Shading = 0; // a SceneShading
};

// A run of indices drawn with one state. A batch is of one shading, so a backend can draw it
// with a program that does only that (on a software rasteriser every branch of a shader is
// paid for by every pixel).
struct SceneBatch {
    uint32_t First = 0; // into Indices
    uint32_t Count = 0;
    SceneShading Shading = SceneShading::Unlit;
    std::shared_ptr<const PixelImage> Texture; // Floor and Textured only
    bool Blend = false;                        // alpha blended, depth not written
    bool Cull = false;                         // closed shapes: back faces are left out
};

struct SceneLight {
    Vector3 Direction{0, -1, 0}; // the way the light travels (unit)
    Color Sun{1, 1, 1, 1};
    // Ambient light from above, the horizon and below; one colour for all in flat mode.
    Color Sky{0.5f, 0.5f, 0.5f, 1};
    Color Equator{0.4f, 0.4f, 0.4f, 1};
    Color Ground{0.2f, 0.2f, 0.2f, 1};
};

struct SceneView {
    Rect Viewport; // screen pixels, origin bottom left
    Matrix4x4 View;
    Matrix4x4 Projection;
    Vector3 Eye;
    bool ClearColor = false; // fill the viewport with Background first (base cameras)
    Color Background;
    SceneLight Light;
    std::vector<SceneVertex> Vertices;
    std::vector<uint32_t> Indices;
    // Opaque batches first, then the blended ones in drawing order (far to near).
    std::vector<SceneBatch> Batches;

    void Clear() {
        Vertices.clear();
        Indices.clear();
        Batches.clear();
        ClearColor = false;
    }
};

} // namespace engine
