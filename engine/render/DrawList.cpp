/*
 * Packs each drawing call into one DrawCommand and appends it, so call order is painter's order.
 * Fields that a kind of command does not use keep their defaults. Text, point lists and shared
 * pointers are moved into the command, so passing temporaries avoids copying their contents.
 * ScaleAlpha instead edits commands already in the list.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Errors.h"

#include <string>

namespace engine {

void DrawList::FillRect(Rect r, Color c, float rotationDegrees) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::FillRect;
    cmd.Area = r;
    cmd.Fill = c;
    cmd.Rotation = rotationDegrees;
    _commands.push_back(std::move(cmd));
}

void DrawList::FillEllipse(Rect bounds, Color c) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::FillEllipse;
    cmd.Area = bounds;
    cmd.Fill = c;
    _commands.push_back(std::move(cmd));
}

void DrawList::FillPolygon(std::vector<Vector2> points, Color c) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::FillPolygon;
    cmd.Points = std::move(points);
    cmd.Fill = c;
    _commands.push_back(std::move(cmd));
}

// The colours take the place of Fill, which stays white and applies if the list is empty.
// Otherwise the caller supplies one colour per point.
void DrawList::FillPolygon(std::vector<Vector2> points, std::vector<Color> colors) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::FillPolygon;
    cmd.Points = std::move(points);
    cmd.PointColors = std::move(colors);
    _commands.push_back(std::move(cmd));
}

void DrawList::FillTexturedPolygon(std::vector<Vector2> points, std::vector<Vector2> uvs,
                                   std::shared_ptr<const PixelImage> image, Color tint) {
    // Checked before anything is appended, so a mismatch such as 3 UVs for 4 points leaves the
    // list unchanged.
    if (uvs.size() != points.size())
        throw ArgumentError("DrawList.FillTexturedPolygon: " + std::to_string(uvs.size()) + " UVs for " +
                            std::to_string(points.size()) + " points");
    DrawCommand cmd;
    // Shares its kind with plain polygons; a non-null Pixels is what marks it as textured.
    cmd.Type = DrawCommand::Kind::FillPolygon;
    cmd.Points = std::move(points);
    cmd.UVs = std::move(uvs);
    cmd.Pixels = std::move(image);
    cmd.Fill = tint;
    _commands.push_back(std::move(cmd));
}

void DrawList::DrawImage(std::shared_ptr<const PixelImage> image, Rect destination, Color tint,
                         float rotationDegrees) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::Image;
    cmd.Pixels = std::move(image);
    cmd.Area = destination;
    cmd.Fill = tint;
    cmd.Rotation = rotationDegrees;
    _commands.push_back(std::move(cmd));
}

void DrawList::DrawText(std::string text, Vector2 bottomLeft, const FontRef& font, Color color) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::Text;
    cmd.Text = std::move(text);
    // Only the corner carries meaning; the zero size is not the text's extent.
    cmd.Area = Rect(bottomLeft.x, bottomLeft.y, 0, 0);
    cmd.Font = font;
    cmd.Fill = color;
    _commands.push_back(std::move(cmd));
}

void DrawList::SetClip(Rect r) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::SetClip;
    cmd.Area = r;
    _commands.push_back(std::move(cmd));
}

void DrawList::ClearClip() {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::ClearClip;
    _commands.push_back(std::move(cmd));
}

void DrawList::DrawScene(std::shared_ptr<const SceneView> scene) {
    DrawCommand cmd;
    cmd.Type = DrawCommand::Kind::Scene;
    // The command shares ownership, so the scene lives at least as long as the command.
    cmd.Scene = std::move(scene);
    _commands.push_back(std::move(cmd));
}

// Note Size() before drawing something, then pass it as first to fade just what was added since.
// Factors compound: 0.35 applied to alpha 0.8 gives 0.28, and applied again about 0.1. An index at
// or past the end changes nothing.
void DrawList::ScaleAlpha(std::size_t first, float factor) {
    for (std::size_t i = first; i < _commands.size(); ++i) {
        DrawCommand& c = _commands[i];
        c.Fill.a *= factor;
        // Polygons with per-point colours do not use Fill, so scaling Fill alone would leave them
        // unfaded.
        for (Color& point : c.PointColors)
            point.a *= factor;
    }
}

} // namespace engine
