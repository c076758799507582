#pragma once
// What a frame draws, as 2D commands in screen pixels (origin bottom left), in
// painter's order. The world renderer and the UI fill it; a render backend draws it
// (OpenGL or SDL's renderer on the desktop) or keeps it for tests (null). A backend that
// draws with a depth buffer gets each camera's world as one Scene command (SceneFrame.h)
// instead of the world's 2D shapes.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A font by family and pixel size; the backend resolves it.
struct FontRef {
    std::string Family = "DejaVuSans";
    int PixelSize = 32;
    bool Bold = false;
    bool Italic = false;
    friend bool operator==(const FontRef&, const FontRef&) = default;
};

// RGBA8 pixels, row 0 at the top; Version changes when the pixels do, so a backend
// can keep one texture per image and update it only on change.
struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
    uint64_t Version = 0;
};

struct SceneView;

struct DrawCommand {
    enum class Kind { FillRect, FillEllipse, FillPolygon, Image, Text, SetClip, ClearClip, Scene };
    Kind Type = Kind::FillRect;
    Rect Area;                                // FillRect, FillEllipse (bounds), Image (destination), SetClip
    Color Fill = Color(1, 1, 1, 1);           // solid colour, or the tint of an image or text
    std::vector<Vector2> Points;              // FillPolygon: a convex outline
    std::vector<Color> PointColors;           // FillPolygon: per-point colours (empty: Fill)
    std::shared_ptr<const PixelImage> Pixels; // Image; FillPolygon: a texture over the polygon (may be null)
    // FillPolygon with Pixels: one texture coordinate per point, (0, 0) the image's
    // top-left corner and (1, 1) its bottom-right; sampled bilinearly, times the colour.
    std::vector<Vector2> UVs;
    std::string Text;   // Text: one line, drawn with its baseline box's bottom-left at Area.x, Area.y
    FontRef Font;       // Text
    float Rotation = 0; // degrees, counter-clockwise about the area's centre (FillRect, Image)
    std::shared_ptr<const SceneView> Scene; // Scene: a camera's world, drawn in depth over what is there
    bool Gray = false;                      // Scene: drawn as its luminance
};

class DrawList {
public:
    void Clear() { _commands.clear(); }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    std::size_t Size() const { return _commands.size(); }

    void FillRect(Rect r, Color c, float rotationDegrees = 0);
    void FillEllipse(Rect bounds, Color c);
    void FillPolygon(std::vector<Vector2> points, Color c);
    void FillPolygon(std::vector<Vector2> points, std::vector<Color> colors);
    // A convex polygon showing the image (a floor tile's weight picture seen through the
    // camera, a sprite); uvs has one entry per point (ArgumentError otherwise).
    void FillTexturedPolygon(std::vector<Vector2> points, std::vector<Vector2> uvs,
                             std::shared_ptr<const PixelImage> image, Color tint = Color(1, 1, 1, 1));
    void DrawImage(std::shared_ptr<const PixelImage> image, Rect destination, Color tint = Color(1, 1, 1, 1),
                   float rotationDegrees = 0);
    void DrawText(std::string text, Vector2 bottomLeft, const FontRef& font, Color color);
    void SetClip(Rect r);
    void ClearClip();
    void DrawScene(std::shared_ptr<const SceneView> scene);
    // Multiplies the alpha of every colour of the commands from index first on.
    void ScaleAlpha(std::size_t first, float factor);
    // A command as it is (passes that rewrite a frame copy commands through this).
    void Add(DrawCommand command) { _commands.push_back(std::move(command)); }
    void Append(const DrawList& other) {
        _commands.insert(_commands.end(), other._commands.begin(), other._commands.end());
    }

private:
    std::vector<DrawCommand> _commands;
};

} // namespace engine
