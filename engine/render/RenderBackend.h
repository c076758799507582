#pragma once
// Where a frame's draw list goes, and how text is measured. The null backend keeps
// the last frame for tests and measures text with a fixed advance, so layouts are
// deterministic headless; the SDL backend draws and measures with a real font.

#include "engine/render/DrawList.h"

#include <string_view>

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;
};

struct TextMetrics {
    float Width = 0;
    float Height = 0; // line height
    float Ascent = 0;
    // Left edge of each byte's glyph, UTF-8 continuation bytes repeat their lead's edge;
    // one more entry at the end holds the total advance.
    std::vector<float> CaretX;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame() = 0;
    virtual void Submit(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    virtual Vector2Int OutputSize() const = 0;
    virtual TextMetrics MeasureText(const FontRef& font, std::string_view utf8) const = 0;
    // Whether the world comes as Scene commands (drawn in depth) rather than 2D shapes.
    virtual bool DrawsScenes() const { return false; }

    // The backend frames are drawn with (the null one unless a window installed another).
    static RenderBackend& Current();
    // Not owned; null restores the null backend.
    static void SetCurrent(RenderBackend* backend);
};

// Keeps what was submitted; text advances 0.6 × the pixel size per code point. Asked to, it
// takes the world as scenes, as a depth-buffered backend does, so tests can read them.
class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame() override { _frame.Clear(); }
    void Submit(const DrawList& list) override;
    void EndFrame() override { ++_frames; }
    Vector2Int OutputSize() const override;
    TextMetrics MeasureText(const FontRef& font, std::string_view utf8) const override;
    bool DrawsScenes() const override { return _scenes; }
    void SetDrawsScenes(bool on) { _scenes = on; }

    const DrawList& LastFrame() const { return _frame; }
    int FramesDrawn() const { return _frames; }

private:
    DrawList _frame;
    int _frames = 0;
    bool _scenes = false;
};

} // namespace engine
