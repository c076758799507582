#pragma once
// Triangles for the shapes SDL has no call for (rotated rectangles, ellipses,
// polygons with per-point colours), and the flip from the engine's bottom-left
// origin to SDL's top-left one.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

// Triangles to hand to SDL_RenderGeometry, all with one texture (or none).
struct SdlTriangles {
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
    SDL_Texture* Texture = nullptr;
    void Clear() {
        Vertices.clear();
        Indices.clear();
        Texture = nullptr;
    }
};

SDL_Color ToSdlColor(Color c);

// Maps engine pixels (origin bottom left) into a target outputHeight pixels tall.
class ScreenFlip {
public:
    explicit ScreenFlip(float outputHeight) : _h(outputHeight) {}
    SDL_FPoint Point(Vector2 p) const { return SDL_FPoint{p.x, _h - p.y}; }
    // The rect with its sizes made positive.
    SDL_FRect Area(Rect r) const;
    // Whole pixels, for clipping: the edges round to the nearest pixel boundary.
    SDL_Rect PixelArea(Rect r) const;

private:
    float _h;
};

// A rectangle turned by degrees counter-clockwise about its centre.
void AppendRotatedRect(SdlTriangles& out, const ScreenFlip& flip, Rect r, float degrees, SDL_Color color);
// An image over r (a negative size mirrors it along that axis), turned by degrees
// counter-clockwise about r's centre: its corners carry the picture's corners as texture
// coordinates, (0, 0) the picture's top left.
void AppendImageQuad(SdlTriangles& out, const ScreenFlip& flip, Rect r, float degrees, SDL_Color color);
// An ellipse inscribed in bounds, as a fan with enough segments to look round at its size.
void AppendEllipse(SdlTriangles& out, const ScreenFlip& flip, Rect bounds, SDL_Color color);
// A convex polygon as a fan from its first point; colors per point, or fill for all
// when their count does not match. uvs, one per point, place the batch's texture
// (empty: untextured).
void AppendPolygon(SdlTriangles& out, const ScreenFlip& flip, const std::vector<Vector2>& points,
                   const std::vector<Color>& colors, Color fill, const std::vector<Vector2>& uvs = {});
// An image placement: a destination whose negative height flips the picture, a
// counter-clockwise turn about its centre, and the part of the screen it may cover
// (when only part of the picture is shown).
struct PicturePlacement {
    Rect Area;
    float Degrees = 0;
    std::optional<Rect> Clip;
};
// The image placement that shows a picture as a textured polygon would, when the
// polygon is a rectangle with the UVs of a rectangle of the picture at its corners and
// one white tint (or none): the whole picture at any turn, or a part of it on an
// upright rectangle (the rest clipped away). nullopt otherwise.
std::optional<PicturePlacement> PictureOnRectangle(const std::vector<Vector2>& points,
                                                   const std::vector<Vector2>& uvs,
                                                   const std::vector<Color>& colors);

// Segments an ellipse of these radii is drawn with.
int EllipseSegments(float radiusX, float radiusY);

} // namespace engine
