/*
 * Draws a sprite or a plain colour into the element's rectangle, whole or partly filled. Populate
 * narrows the rectangle with DrawnRect, then hands over to DrawWhole, cuts a bar, or calls
 * DrawRadial to build the pie from polygons. Changing the sprite marks the layout dirty because
 * the preferred sizes come from it, while the type, fill and aspect setters mark only the visual.
 * Drawing stores nothing in the image, so each call works from the current settings.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr float ReferencePixelsPerUnit = 100;
constexpr float DegToRad = 3.14159265358979f / 180.0f;

// Where the ray from c at angle a (degrees) leaves r.
Vector2 RayExit(Rect r, Vector2 c, float a) {
    const float dx = std::cos(a * DegToRad);
    const float dy = std::sin(a * DegToRad);
    // t is the distance along the ray, and the nearest edge ahead wins. From (50, 25) in a
    // rectangle 100 by 50, angle 0 gives t = 50 and the point (100, 25). Directions almost
    // parallel to a pair of edges skip that pair, as the division would blow up.
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.XMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.XMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.YMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.YMin() - c.y) / dy);
    // When no edge was found, or the nearest lies behind the start, the result is c itself.
    if (t > 1e29f || t < 0) t = 0;
    return Vector2(c.x + dx * t, c.y + dy * t);
}

// Degrees counter-clockwise from the positive x axis, between -180 and 180 as atan2 gives them.
float AngleOf(Vector2 from, Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) / DegToRad;
}

// Rotates a into [lo, lo + 360).
float Wrap(float a, float lo) {
    // Whole turns keep the direction the same: with lo at 180, an angle of -90 becomes 270.
    while (a < lo)
        a += 360;
    while (a >= lo + 360)
        a -= 360;
    return a;
}

} // namespace

void Image::SetSprite(const Sprite* s) {
    _sprite = s;
    ui_detail::MarkLayoutDirty(LinkedRect());
}

void Image::SetType(ImageType t) {
    _type = t;
    ui_detail::MarkVisualDirty();
}

void Image::SetFillAmount(float v) {
    v = Mathf::Clamp01(v);
    // Compared after clamping, so setting 1.5 on a full image marks nothing dirty.
    if (v == _fillAmount) return;
    _fillAmount = v;
    ui_detail::MarkVisualDirty();
}

void Image::SetFillMethod(FillMethod m) {
    _fillMethod = m;
    ui_detail::MarkVisualDirty();
}

void Image::SetFillOrigin(int origin) {
    // Stored as given: the bars treat 1 as the far side and other values as the near one, and
    // DrawRadial wraps the number into its four origins.
    _fillOrigin = origin;
    ui_detail::MarkVisualDirty();
}

void Image::SetFillClockwise(bool on) {
    _fillClockwise = on;
    ui_detail::MarkVisualDirty();
}

void Image::SetPreserveAspect(bool on) {
    _preserveAspect = on;
    ui_detail::MarkVisualDirty();
}

Vector2 Image::NativeSize() const {
    const Sprite* s = _sprite.Get();
    if (s == nullptr) return Vector2::Zero();
    // At 50 pixels per unit the scale is 2, so a sprite 64 pixels wide has a native width of 128.
    const float scale = ReferencePixelsPerUnit / s->PixelsPerUnit();
    return s->GetRect().Size() * scale;
}

void Image::SetNativeSize() {
    if (_sprite.Get() == nullptr) return;
    GetRectTransform().SetSizeDelta(NativeSize());
}

float Image::PreferredWidth() const {
    return NativeSize().x;
}

float Image::PreferredHeight() const {
    return NativeSize().y;
}

Rect Image::DrawnRect(Rect r) const {
    const Vector2 native = NativeSize();
    // The aspect and the ratio below divide by these sizes, so empty ones return the rectangle
    // unchanged.
    if (!_preserveAspect || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Fit inside, centred on the pivot's share of the spare room.
    const float aspect = native.x / native.y;
    const Vector2 pivot = GetRectTransform().Pivot();
    // The rectangle is wider than the sprite, so the height stays and the width shrinks: a square
    // sprite in 200 by 100 becomes 100 wide, moved 50 to the right with a pivot of 0.5.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::DrawWhole(UiDrawContext& ctx, Rect local) const {
    const RectTransform& rt = GetRectTransform();
    const Color tint = ctx.Tinted(DrawColor());
    const Sprite* s = _sprite.Get();
    if (s != nullptr && s->Image() != nullptr) {
        ctx.DrawLocalImage(rt, local, s->Image(), tint);
    } else if (s != nullptr) {
        // A sprite without an image is drawn as its fill colour multiplied by the tint, channel by
        // channel.
        const Color f = s->FillColor();
        ctx.FillLocalRect(rt, local, Color(f.r * tint.r, f.g * tint.g, f.b * tint.b, f.a * tint.a));
    } else {
        ctx.FillLocalRect(rt, local, tint);
    }
}

void Image::Populate(UiDrawContext& ctx) const {
    const Rect local = DrawnRect(ctx.RectOf(GetRectTransform()));
    // Full images leave here and empty ones just below, so the partial paths see only amounts
    // strictly between 0 and 1.
    if (_type != ImageType::Filled || _fillAmount >= 1) {
        DrawWhole(ctx, local);
        return;
    }
    if (_fillAmount <= 0) return;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect part = local;
        if (_fillMethod == FillMethod::Horizontal) {
            part.width = local.width * _fillAmount;
            // Filling from the right keeps the right edge in place: a quarter of a width of 200 is
            // 50, starting at 150.
            if (_fillOrigin == 1) part.x = local.XMax() - part.width;
        } else {
            part.height = local.height * _fillAmount;
            if (_fillOrigin == 1) part.y = local.YMax() - part.height;
        }
        const Sprite* s = _sprite.Get();
        if (s != nullptr && s->Image() != nullptr) {
            // A picture is cut, not squeezed: clip it to the filled part.
            const Rect cut = ctx.ScreenRect(GetRectTransform(), part);
            // SetClip is given the overlap with the clip already in force, so the cut cannot let
            // the picture show outside it. The earlier clip, or none, is put back after drawing so
            // that the cut does not carry over to what is drawn next.
            ctx.List->SetClip(ctx.Clip ? ui_detail::Intersect(*ctx.Clip, cut) : cut);
            DrawWhole(ctx, local);
            if (ctx.Clip) {
                ctx.List->SetClip(*ctx.Clip);
            } else {
                ctx.List->ClearClip();
            }
        } else {
            DrawWhole(ctx, part);
        }
        return;
    }
    DrawRadial(ctx, local);
}

// The filled part of a pie is the rectangle cut by a cone from the pie's centre; each
// piece of at most 180 degrees is convex, as the draw list's polygons must be.
void Image::DrawRadial(UiDrawContext& ctx, Rect local) const {
    float range = 360;
    Vector2 centre = local.Center();
    float cwStart = -90;
    // The remainder keeps its sign in C++, so adding 4 and taking it again brings negative origins
    // into range: -1 becomes 3.
    const int o = ((_fillOrigin % 4) + 4) % 4;
    if (_fillMethod == FillMethod::Radial90) {
        range = 90;
        // Both tables are indexed by the origin and must stay in the same order. Each start is the
        // angle where a clockwise sweep begins: from the bottom left corner it runs from 90,
        // straight up, down to 0 along the bottom edge.
        static constexpr std::array<float, 4> starts{90, 0, -90, 180};
        const std::array<Vector2, 4> corners{local.Min(), Vector2(local.XMin(), local.YMax()), local.Max(),
                                             Vector2(local.XMax(), local.YMin())};
        centre = corners[static_cast<std::size_t>(o)];
        cwStart = starts[static_cast<std::size_t>(o)];
    } else if (_fillMethod == FillMethod::Radial180) {
        range = 180;
        // From the middle of the bottom edge a clockwise sweep starts at 180, pointing left, and
        // passes over the top to 0.
        static constexpr std::array<float, 4> starts{180, 90, 0, -90};
        const std::array<Vector2, 4> edges{
            Vector2(local.Center().x, local.YMin()), Vector2(local.XMin(), local.Center().y),
            Vector2(local.Center().x, local.YMax()), Vector2(local.XMax(), local.Center().y)};
        centre = edges[static_cast<std::size_t>(o)];
        cwStart = starts[static_cast<std::size_t>(o)];
    } else {
        static constexpr std::array<float, 4> starts{-90, 180, 90, 0};
        cwStart = starts[static_cast<std::size_t>(o)];
    }
    // Always swept counter-clockwise from lo to hi.
    const float sweep = range * _fillAmount;
    // A clockwise fill ends at cwStart and grows backwards from it, while the other direction
    // starts at the far end of the range. Half of a Radial90 at the bottom left covers 45 to 90
    // clockwise and 0 to 45 otherwise.
    const float lo = _fillClockwise ? cwStart - sweep : cwStart - range;
    const float hi = lo + sweep;
    const std::array<Vector2, 4> rectCorners{local.Min(), Vector2(local.XMax(), local.YMin()), local.Max(),
                                             Vector2(local.XMin(), local.YMax())};

    const RectTransform& rt = GetRectTransform();
    const Sprite* s = _sprite.Get();
    Color c = ctx.Tinted(DrawColor());
    if (s != nullptr && s->Image() == nullptr) {
        const Color f = s->FillColor();
        c = Color(f.r * c.r, f.g * c.g, f.b * c.b, f.a * c.a);
    }
    const bool picture = s != nullptr && s->Image() != nullptr;
    // A sweep of 270 gives two pieces, of 180 and 90 degrees. The small subtraction stops a
    // rounding error just above 180 from adding an empty sliver.
    const int pieces = static_cast<int>(std::ceil(sweep / 180.0f - 1e-4f));
    for (int p = 0; p < std::max(pieces, 1); ++p) {
        const float a0 = lo + static_cast<float>(p) * 180.0f;
        const float a1 = std::min(hi, a0 + 180.0f);
        // Local points first: a picture needs their place in the rectangle as well.
        std::vector<Vector2> pts;
        pts.reserve(8);
        pts.push_back(centre);
        pts.push_back(RayExit(local, centre, a0));
        // The rectangle's corners inside the cone, in angle order.
        std::array<std::pair<float, Vector2>, 4> inside{};
        std::size_t n = 0;
        for (const Vector2& k : rectCorners) {
            // In a Radial90 fill one corner is the centre itself; it has no direction and is
            // already the first point.
            if ((k - centre).IsNearlyZero()) continue;
            // Wrapping from a0 removes the jump at 180 degrees, so the corners can be compared and
            // sorted as one rising range. Corners exactly on the sides of the cone are left out
            // because RayExit supplies those points.
            const float a = Wrap(AngleOf(centre, k), a0);
            if (a > a0 && a < a1) inside[n++] = {a, k};
        }
        // At most four: an insertion sort.
        for (std::size_t i = 1; i < n; ++i) {
            for (std::size_t j = i; j > 0 && inside[j].first < inside[j - 1].first; --j)
                std::swap(inside[j], inside[j - 1]);
        }
        for (std::size_t i = 0; i < n; ++i)
            pts.push_back(inside[i].second);
        pts.push_back(RayExit(local, centre, a1));
        std::vector<Vector2> uvs;
        // Texture coordinates are fractions of the whole local rectangle, so the pie reveals the
        // picture without squeezing it. The vertical one is flipped, with 0 at the top edge. They
        // must be taken before the loop below overwrites the points with screen positions.
        if (picture) {
            uvs.reserve(pts.size());
            for (const Vector2& q : pts)
                uvs.emplace_back(local.width != 0 ? (q.x - local.XMin()) / local.width : 0,
                                 local.height != 0 ? 1 - (q.y - local.YMin()) / local.height : 0);
        }
        for (Vector2& q : pts)
            q = ctx.ToScreen(rt, q);
        if (picture) {
            ctx.List->FillTexturedPolygon(std::move(pts), std::move(uvs), s->Image(), c);
        } else {
            ctx.List->FillPolygon(std::move(pts), c);
        }
    }
}

} // namespace engine
