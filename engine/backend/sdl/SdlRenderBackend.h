#pragma once
// Draws the engine's draw lists with an SDL_Renderer: a window's (letterboxed to
// its logical size) or a software renderer over a surface (golden images, tests).
// Images become textures kept per image; shapes and textured polygons (the floor
// tiles' pictures) go through SDL's geometry, except that the software renderer copies
// a picture on a rectangle as an image (see Draw); text is SDL2_ttf in DejaVu Sans
// through a bounded cache of rendered lines; clips are the renderer's clip rect.

#include "engine/backend/sdl/SdlFontSet.h"
#include "engine/backend/sdl/SdlGeometry.h"
#include "engine/backend/sdl/SdlImageCache.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/render/RenderBackend.h"

#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // The renderer is not owned and must outlive this.
    explicit SdlRenderBackend(SDL_Renderer* renderer, SdlRenderOptions options = {});
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Clears to the clear colour.
    void BeginFrame() override;
    // Draws the list over what is there (begins the frame when nothing did); a clip
    // set by the list ends with it.
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    // Ends the frame, first beginning one when nothing drew, so that a window never
    // shows a stale buffer.
    void CompleteFrame();
    // The logical size when the renderer has one, else its output in pixels.
    Vector2Int OutputSize() const override;
    TextMetrics MeasureText(const FontRef& font, std::string_view utf8) const override;

    void SetClearColor(Color c) { _options.ClearColor = c; }

    const SdlImageCache& Images() const { return _images; }
    const SdlTextCache& Texts() const { return _texts; }
    // Draw calls SDL refused; the first of each kind is logged.
    int Failures() const { return _failures; }

private:
    void Draw(const DrawCommand& c, const ScreenFlip& flip);
    void DrawImage(const DrawCommand& c, const ScreenFlip& flip);
    void DrawText(const DrawCommand& c, const ScreenFlip& flip);
    void DrawPlacedPicture(const DrawCommand& c, const PicturePlacement& placed, const ScreenFlip& flip);
    void FlushTriangles();
    void UseTexture(SDL_Texture* texture);
    void SetClip(const SDL_Rect* r);
    void Check(int rc, const char* what);

    SDL_Renderer* _renderer;
    SdlRenderOptions _options;
    // Mutable: measuring fills the font and metrics caches.
    mutable SdlFontSet _fonts;
    SdlImageCache _images;
    SdlTextCache _texts;
    SdlTriangles _triangles;
    int64_t _frame = 0;
    bool _frameOpen = false;     // begun and not yet ended
    int64_t _completedFrame = 0; // the frame CompleteFrame last saw
    bool _clipEmpty = false;     // SDL treats an empty clip rect as none: skip drawing instead
    int _failures = 0;
    bool _software = false; // SDL's software renderer
    std::set<std::string> _reported;
};

} // namespace engine
