#include "engine/backend/sdl/SdlGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

Uint8 Channel(float v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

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

SDL_FRect ScreenFlip::Area(Rect r) const {
    const float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return SDL_FRect{x0, _h - y1, x1 - x0, y1 - y0};
}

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
    const int first = static_cast<int>(out.Vertices.size());
    for (const auto& k : corners) {
        const Vector2 p(c.x + k.x * cs - k.y * sn, c.y + k.x * sn + k.y * cs);
        out.Vertices.push_back(Vertex(flip.Point(p), color));
    }
    AppendFan(out, first, 4);
}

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
    for (int i = 0; i <= n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i % n) / static_cast<float>(n);
        out.Vertices.push_back(
            Vertex(flip.Point(Vector2(c.x + rx * std::cos(a), c.y + ry * std::sin(a))), color));
    }
    AppendFan(out, first, n + 2);
}

void AppendPolygon(SdlTriangles& out, const ScreenFlip& flip, const std::vector<Vector2>& points,
                   const std::vector<Color>& colors, Color fill) {
    if (points.size() < 3) return;
    const bool perPoint = colors.size() == points.size();
    const SDL_Color solid = ToSdlColor(fill);
    const int first = static_cast<int>(out.Vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        out.Vertices.push_back(Vertex(flip.Point(points[i]), perPoint ? ToSdlColor(colors[i]) : solid));
    }
    AppendFan(out, first, static_cast<int>(points.size()));
}

} // namespace engine
