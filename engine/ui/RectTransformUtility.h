#pragma once
// Conversions between screen pixels and the plane of a UI rectangle, through the
// camera its canvas is drawn with (null for an overlay canvas, whose world x and y
// are the screen pixels).

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of the rectangle's plane under a screen point, in its local space; false
    // when the plane is edge-on or, with a camera, behind it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& r, Vector2 screen, const Camera* cam,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& r, Vector2 screen, const Camera* cam,
                                                   Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& r, Vector2 screen, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
};

} // namespace engine
