/*
 * Maps a screen point onto a rectangle's plane by casting a ray, then into local space, then tests
 * it against the edges, each step building on the one before. The conversions return false and
 * leave their output untouched when the ray does not meet the plane.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& r, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
    // Without a camera, screen coordinates serve as world coordinates and the ray runs along z.
    Vector3 origin(screen.x, screen.y, 0);
    Vector3 dir(0, 0, 1);
    if (cam != nullptr) {
        origin = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, cam->NearClipPlane()));
        // Two points one unit of depth apart give the ray's direction at this pixel, which under a
        // perspective camera differs from pixel to pixel.
        dir = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, cam->NearClipPlane() + 1)) - origin;
    }
    const Vector3 normal = r.TransformDirection(Vector3(0, 0, 1));
    const float denom = Vector3::Dot(dir, normal);
    // The ray runs along the plane, and dividing by denom would give a useless distance.
    if (std::fabs(denom) < 1e-8f) return false;
    const float t = Vector3::Dot(r.Position() - origin, normal) / denom;
    // The plane lies behind the ray's start. Without a camera, both directions count.
    if (cam != nullptr && t < 0) return false;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& r, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(r, screen, cam, world)) return false;
    const Vector3 p = r.InverseTransformPoint(world);
    local = Vector2(p.x, p.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& r, Vector2 screen,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(r, screen, cam, local)) return false;
    const Rect rect = r.GetRect();
    // Points on the edges count as inside.
    return local.x >= rect.XMin() && local.x <= rect.XMax() && local.y >= rect.YMin() &&
           local.y <= rect.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    return ui_detail::WorldToScreen(cam, world);
}

} // namespace engine
