/*
 * Turns shapes in engine coordinates, y up, into SDL vertices and indices, y down. The Append
 * functions add vertices at the end of a batch and let AppendFan index them from the first one
 * added, so shapes can share a batch. Rotation happens in engine space before ScreenFlip maps the
 * corners, which keeps positive angles counter-clockwise on screen. PictureOnRectangle works the
 * other way round: from a textured quad it derives an image area, turn and clip, or nullopt when a
 * check fails.
 */
#include "engine/backend/sdl/SdlGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Limits come before the scaling, so the cast only sees 0 to 255. A value of 0.5 becomes 127.5,
// which rounds to 128.
Uint8 Channel(float v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

// Every triangle starts at the first vertex: first 10 and count 4 give (10, 11, 12) and (10, 12,
// 13). A count below 3 adds nothing.
void AppendFan(SdlTriangles& out, int first, int count) {
    for (int i = 1; i + 1 < count; ++i) {
        out.Indices.push_back(first);
        out.Indices.push_back(first + i);
        out.Indices.push_back(first + i + 1);
    }
}

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c) {
    return SDL_Vertex{p, c, SDL_FPoint{0, 0}};
}

} // namespace

SDL_Color ToSdlColor(Color c) {
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The upper edge in engine space becomes SDL's y. With a height of 100, a rect at y 10 and 20 tall
// lands at y 70; given as y 30 and height -20 it lands there too.
SDL_FRect ScreenFlip::Area(Rect r) const {
    const float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return SDL_FRect{x0, _h - y1, x1 - x0, y1 - y0};
}

// Rounds the edges rather than the size, so clips that meet keep meeting: with a shared edge at
// 10.5, both put it at 11.
SDL_Rect ScreenFlip::PixelArea(Rect r) const {
    const SDL_FRect f = Area(r);
    const int x0 = static_cast<int>(std::lround(f.x)), x1 = static_cast<int>(std::lround(f.x + f.w));
    const int y0 = static_cast<int>(std::lround(f.y)), y1 = static_cast<int>(std::lround(f.y + f.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void AppendRotatedRect(SdlTriangles& out, const ScreenFlip& flip, Rect r, float degrees, SDL_Color color) {
    const Vector2 c = r.Center();
    const float hw = r.width / 2, hh = r.height / 2;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vector2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // Taken before the corners are added, since indices count from the start of the whole batch.
    const int first = static_cast<int>(out.Vertices.size());
    for (const auto& k : corners) {
        const Vector2 p(c.x + k.x * cs - k.y * sn, c.y + k.x * sn + k.y * cs);
        out.Vertices.push_back(Vertex(flip.Point(p), color));
    }
    AppendFan(out, first, 4);
}

void AppendImageQuad(SdlTriangles& out, const ScreenFlip& flip, Rect r, float degrees, SDL_Color color) {
    const Vector2 c = r.Center();
    // The half sizes keep their sign. A negative width swaps the left and right corners while the
    // texture coordinates stay in order, and that mirrors the picture.
    const float hw = r.width / 2, hh = r.height / 2;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Bottom left, bottom right, top right, top left of the picture (y up).
    const Vector2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // v grows downwards in the picture, so the bottom corners carry 1.
    const SDL_FPoint uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const int first = static_cast<int>(out.Vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vector2 k = corners[i];
        const Vector2 p(c.x + k.x * cs - k.y * sn, c.y + k.x * sn + k.y * cs);
        out.Vertices.push_back(SDL_Vertex{flip.Point(p), color, uvs[i]});
    }
    AppendFan(out, first, 4);
}

// The larger radius decides. Radius 10 has a rim of about 62.8 and gets 16 segments; radius 5
// would get 8 and is raised to 12; radius 100 would get 158 and is held at 128.
int EllipseSegments(float radiusX, float radiusY) {
    const float r = std::max(std::fabs(radiusX), std::fabs(radiusY));
    // About one segment per 4 pixels of rim keeps the flats under a third of a pixel deep.
    const float perimeter = 2 * std::numbers::pi_v<float> * r;
    return std::clamp(static_cast<int>(std::ceil(perimeter / 4)), 12, 128);
}

void AppendEllipse(SdlTriangles& out, const ScreenFlip& flip, Rect bounds, SDL_Color color) {
    const Vector2 c = bounds.Center();
    const float rx = std::fabs(bounds.width) / 2, ry = std::fabs(bounds.height) / 2;
    if (rx <= 0 || ry <= 0) return;
    const int n = EllipseSegments(rx, ry);
    const int first = static_cast<int>(out.Vertices.size());
    out.Vertices.push_back(Vertex(flip.Point(c), color));
    // The rim takes n + 1 vertices, the last repeating the first. The modulo gives both the angle
    // 0 exactly, so the outline closes; with the centre that makes n + 2 for the fan.
    for (int i = 0; i <= n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i % n) / static_cast<float>(n);
        out.Vertices.push_back(
            Vertex(flip.Point(Vector2(c.x + rx * std::cos(a), c.y + ry * std::sin(a))), color));
    }
    AppendFan(out, first, n + 2);
}

void AppendPolygon(SdlTriangles& out, const ScreenFlip& flip, const std::vector<Vector2>& points,
                   const std::vector<Color>& colors, Color fill, const std::vector<Vector2>& uvs) {
    // Returns before touching the batch, so a degenerate polygon leaves no stray vertices.
    if (points.size() < 3) return;
    const bool perPoint = colors.size() == points.size();
    const bool textured = uvs.size() == points.size();
    const SDL_Color solid = ToSdlColor(fill);
    const int first = static_cast<int>(out.Vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SDL_Vertex v = Vertex(flip.Point(points[i]), perPoint ? ToSdlColor(colors[i]) : solid);
        if (textured) v.tex_coord = SDL_FPoint{uvs[i].x, uvs[i].y};
        out.Vertices.push_back(v);
    }
    AppendFan(out, first, static_cast<int>(points.size()));
}

std::optional<PicturePlacement> PictureOnRectangle(const std::vector<Vector2>& points,
                                                   const std::vector<Vector2>& uvs,
                                                   const std::vector<Color>& colors) {
    if (points.size() != 4 || uvs.size() != 4) return std::nullopt;
    // An empty list passes as untinted.
    for (const Color& c : colors) {
        if (!(c == Color::White())) return std::nullopt;
    }
    const Vector2 e1 = points[1] - points[0], e2 = points[3] - points[0];
    const float l1 = e1.Magnitude(), l2 = e2.Magnitude();
    // Written as negated comparisons so that NaN lengths are rejected along with zero ones.
    if (!(l1 > 0) || !(l2 > 0)) return std::nullopt;
    // A rectangle: perpendicular sides, and the fourth corner where they meet.
    const float tolerance = 1e-3f * std::max(l1, l2);
    // A dot product scales with length squared, so the tolerance is multiplied by the longer side
    // once more. Sides of 100 and 50 give a tolerance of 0.1 and a limit of 10 here.
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > tolerance * std::max(l1, l2)) return std::nullopt;
    if ((points[0] + e1 + e2 - points[2]).Magnitude() > tolerance) return std::nullopt;
    // The UVs: a rectangle of the picture, its sides along the sides of the polygon.
    const Vector2 d1 = uvs[1] - uvs[0], d2 = uvs[3] - uvs[0];
    const auto alongOneAxis = [](Vector2 d) { return (d.x != 0) != (d.y != 0); };
    // One side must run purely along u and the other purely along v. This also guarantees the
    // nonzero divisors used below.
    if (!alongOneAxis(d1) || !alongOneAxis(d2) || (d1.x != 0) == (d2.x != 0)) return std::nullopt;
    const Vector2 uvFar = uvs[0] + d1 + d2;
    if (std::fabs(uvFar.x - uvs[2].x) > 1e-6f || std::fabs(uvFar.y - uvs[2].y) > 1e-6f) return std::nullopt;

    // Screen steps per unit of u (the picture's right) and of v (its down).
    const Vector2 right = d1.x != 0 ? e1 * (1 / d1.x) : e2 * (1 / d2.x);
    // Scales the side up to the whole picture: 50 pixels covering v from 0 to 0.5 give a length of
    // 100.
    const Vector2 down = d1.y != 0 ? e1 * (1 / d1.y) : e2 * (1 / d2.y);
    const Vector2 origin = points[0] - right * uvs[0].x - down * uvs[0].y; // where uv (0, 0) lands
    // The centre of the whole picture, even when only part is shown, because the turn is about the
    // centre of Area.
    const Vector2 centre = origin + right * 0.5f + down * 0.5f;
    const float w = right.Magnitude(), h = down.Magnitude();
    PicturePlacement placed;
    // A picture mirrored left to right comes out as a half turn plus the vertical flip below, so
    // the width stays positive.
    placed.Degrees = std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
    // Unflipped, the picture's down is its right turned clockwise (y up).
    const bool flipped = right.y * down.x - right.x * down.y < 0;
    // For right (1, 0), a down of (0, -1) gives 1 and is unflipped; (0, 1) gives -1. The flipped
    // form covers the same box, measured from its top edge with a negative height.
    placed.Area = flipped ? Rect(centre.x - w / 2, centre.y + h / 2, w, -h)
                          : Rect(centre.x - w / 2, centre.y - h / 2, w, h);

    float u0 = std::min(uvs[0].x, uvs[2].x), u1 = std::max(uvs[0].x, uvs[2].x);
    float v0 = std::min(uvs[0].y, uvs[2].y), v1 = std::max(uvs[0].y, uvs[2].y);
    if (u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1) return placed;
    // Part of the picture: only an upright rectangle can clip to it.
    if (!((e1.x == 0 || e1.y == 0) && (e2.x == 0 || e2.y == 0))) return std::nullopt;
    if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return std::nullopt; // a repeat, which a copy cannot do
    // Clip is the polygon itself, while Area spans the full picture: a quad 50 wide showing u from
    // 0 to 0.5 gets an Area 100 wide and a Clip of 50.
    const float x0 = std::min(points[0].x, points[2].x), x1 = std::max(points[0].x, points[2].x);
    const float y0 = std::min(points[0].y, points[2].y), y1 = std::max(points[0].y, points[2].y);
    placed.Clip = Rect(x0, y0, x1 - x0, y1 - y0);
    return placed;
}

} // namespace engine
