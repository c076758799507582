#pragma once
// Draws the engine's draw lists with OpenGL 3.3 core: each camera's world (a Scene command,
// SceneFrame.h) with a depth buffer, lit in the shader, and every 2D command (the interface,
// overlays) over it in painter's order, batched by texture. The logical screen is
// letterboxed into the target (the window's framebuffer, or an offscreen one in tests) as
// SDL's renderer does it, bars black. Images and text lines become textures kept between
// frames; clips are scissor rectangles.

#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/GlShaders.h"
#include "engine/backend/sdl/GlTextures.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlFontSet.h"
#include "engine/backend/sdl/SdlGeometry.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct SceneView;

class GlRenderBackend final : public RenderBackend {
public:
    // Depth-bias step per sorting order, in normalised depth.
    static constexpr float kBiasStep = 2e-5f;

    // On the current context, which must stay current and outlive this; null with the reason
    // when the programs cannot be built.
    static std::unique_ptr<GlRenderBackend> Create(const GlApi& gl, SdlRenderOptions options,
                                                   std::string& error);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Where frames go: a framebuffer (0: the window's) of `pixels`, and the logical screen
    // letterboxed into it.
    void SetTarget(GLuint framebuffer, Vector2Int pixels, Vector2Int logical);

    // Clears the bars to black and the picture to the clear colour.
    void BeginFrame() override;
    // Draws the list over what is there (begins the frame when nothing did); a clip set by the
    // list ends with it.
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    // Ends the frame, first beginning one when nothing drew, so a window never shows a stale
    // buffer.
    void CompleteFrame();
    // The logical size.
    Vector2Int OutputSize() const override { return _logical; }
    TextMetrics MeasureText(const FontRef& font, std::string_view utf8) const override;
    bool DrawsScenes() const override { return true; }

    void SetClearColor(Color c) { _options.ClearColor = c; }
    const Letterbox& Box() const { return _box; }
    // The whole target, bars included, as RGBA with row 0 at the top.
    bool ReadPixels(PixelImage& out) const;

    const GlImageCache& Images() const { return _images; }
    int TextRenders() const { return _texts.Renders(); }

private:
    GlRenderBackend(const GlApi& gl, SdlRenderOptions options);
    bool Init(std::string& error);

    struct Range {
        GLuint Texture;
        std::optional<Rect> Clip; // logical pixels
        int First;
        int Count;
    };
    void Add2D(const DrawCommand& c);
    void UseTexture(GLuint texture);
    void Flush2D();
    void DrawScene(const SceneView& scene, bool gray);
    // A logical rectangle in the target's pixels, GL's origin at the bottom left, edges rounded.
    void Scissor(const Rect& logical) const;

    const GlApi& _gl;
    SdlRenderOptions _options;
    mutable SdlFontSet _fonts;
    GlImageCache _images;
    GlTextCache _texts;
    GlFlatProgram _flat;
    static constexpr int kShadings = 6;
    GlSceneProgram _scene[kShadings];
    GLuint _flatArray = 0, _flatVertices = 0, _flatIndices = 0;
    GLuint _sceneArray = 0, _sceneVertices = 0, _sceneIndices = 0;
    GlTexture _white;
    GlTexture _detail; // the floors' noise

    GLuint _framebuffer = 0;
    Vector2Int _pixels;
    Vector2Int _logical{1, 1};
    Letterbox _box;

    SdlTriangles _triangles; // the 2D commands since the last flush
    std::vector<Range> _ranges;
    GLuint _texture = 0; // of the open range
    std::optional<Rect> _clip;
    bool _clipEmpty = false;

    int64_t _frame = 0;
    bool _frameOpen = false;
    int64_t _completedFrame = 0;
};

} // namespace engine
