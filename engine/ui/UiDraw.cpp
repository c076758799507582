/*
 * Maps UI elements from local space to screen pixels and emits filled rectangles and images there.
 * The tree walk composes one UiXform per level with Then and stores it in the context as World;
 * ToScreen uses that for the Owner and the transform's own mapping for others. The drawing methods
 * map the four corners through ToScreen and pick the plainest draw call that still fits the
 * resulting shape.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace ui_detail {

Vector2 WorldToScreen(const Camera* cam, Vector3 world) {
    if (cam == nullptr) return Vector2(world.x, world.y);
    const Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that only touch count as apart: 0 to 10 and 10 to 20 give zero size at 10.
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace ui_detail

UiXform UiXform::Then(const Transform& child) const {
    UiXform out;
    const Vector3 p = child.LocalPosition();
    const Vector3 s = child.LocalScale();
    // With a shift of 100 and a scale of 2, a child at 10 with scale 3 gets shift 120 and scale 6.
    // A rotation ends this shortcut for the whole subtree, since Simple stays false from there on.
    if (Simple && child.LocalRotation() == Quaternion::Identity()) {
        out.Shift = Apply(p);
        out.Scale = Vector3(Scale.x * s.x, Scale.y * s.y, Scale.z * s.z);
        return out;
    }
    const Matrix4x4 parent = Simple ? Matrix4x4::TRS(Shift, Quaternion::Identity(), Scale) : M;
    out.Simple = false;
    out.M = parent * Matrix4x4::TRS(p, child.LocalRotation(), s);
    return out;
}

// Recurses to the root first, so the transforms are composed from the top down.
UiXform UiXform::Of(const Transform& t) {
    const Transform* p = t.Parent();
    return (p != nullptr ? Of(*p) : UiXform{}).Then(t);
}

Rect UiDrawContext::RectOf(const RectTransform& rt) const {
    return Owner == &rt ? OwnerRect : rt.GetRect();
}

Vector2 UiDrawContext::ToScreen(const Transform& t, Vector2 local) const {
    const Vector3 p(local.x, local.y, 0);
    return ui_detail::WorldToScreen(Cam, Owner == &t ? World.Apply(p) : t.TransformPoint(p));
}

Rect UiDrawContext::ScreenRect(const Transform& t, Rect local) const {
    // All four corners are needed: after a rotation any of them can be the extreme one.
    const Vector2 a = ToScreen(t, local.Min());
    const Vector2 b = ToScreen(t, Vector2(local.XMin(), local.YMax()));
    const Vector2 c = ToScreen(t, local.Max());
    const Vector2 d = ToScreen(t, Vector2(local.XMax(), local.YMin()));
    const float x0 = std::min({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y});
    const float x1 = std::max({a.x, b.x, c.x, d.x});
    const float y1 = std::max({a.y, b.y, c.y, d.y});
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

namespace {

struct Quad {
    Vector2 p[4]; // bottom-left, top-left, top-right, bottom-right
    // Upright (or mirrored) on screen.
    bool Upright() const { return std::fabs(p[0].x - p[1].x) < 1e-3f && std::fabs(p[0].y - p[3].y) < 1e-3f; }
    // Edges along the screen axes, also when turned by a quarter.
    bool AxisAligned() const {
        return Upright() || (std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[0].x - p[3].x) < 1e-3f);
    }
};

Quad ScreenQuad(const UiDrawContext& ctx, const Transform& t, Rect r) {
    return Quad{{ctx.ToScreen(t, r.Min()), ctx.ToScreen(t, Vector2(r.XMin(), r.YMax())),
                 ctx.ToScreen(t, r.Max()), ctx.ToScreen(t, Vector2(r.XMax(), r.YMin()))}};
}

} // namespace

void UiDrawContext::FillLocalRect(const Transform& t, Rect local, Color c) const {
    const Quad q = ScreenQuad(*this, t, local);
    if (q.AxisAligned()) {
        // Opposite corners span the rectangle; min and max sort them, as a mirrored or turned
        // element can swap sides.
        List->FillRect(Rect::MinMaxRect(std::min(q.p[0].x, q.p[2].x), std::min(q.p[0].y, q.p[2].y),
                                        std::max(q.p[0].x, q.p[2].x), std::max(q.p[0].y, q.p[2].y)),
                       c);
        return;
    }
    List->FillPolygon({q.p[0], q.p[1], q.p[2], q.p[3]}, c);
}

void UiDrawContext::DrawLocalImage(const Transform& t, Rect local, std::shared_ptr<const PixelImage> image,
                                   Color c) const {
    const Quad q = ScreenQuad(*this, t, local);
    // A quarter turn is axis-aligned too but takes the path below, because the picture has to turn
    // with it.
    if (q.Upright()) {
        List->DrawImage(std::move(image), ScreenRect(t, local), c);
        return;
    }
    // The unturned rectangle around the same centre, plus the angle of the bottom edge: an edge
    // pointing straight up gives 90.
    const Vector2 centre = (q.p[0] + q.p[2]) * 0.5f;
    const Vector2 size((q.p[3] - q.p[0]).Magnitude(), (q.p[1] - q.p[0]).Magnitude());
    const float degrees = std::atan2(q.p[3].y - q.p[0].y, q.p[3].x - q.p[0].x) * 57.2957795f;
    List->DrawImage(std::move(image), Rect(centre - size * 0.5f, size), c, degrees);
}

float UiDrawContext::PixelScale(const Transform& t) const {
    // The difference of two mapped points cancels the element's position.
    return (ToScreen(t, Vector2(1, 0)) - ToScreen(t, Vector2(0, 0))).Magnitude();
}

} // namespace engine
