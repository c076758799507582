#pragma once
// Engine-internal: what a graphic needs to put itself into the frame's draw list. It
// maps an element's local points to screen pixels through its canvas (straight for an
// overlay canvas, through the canvas camera otherwise) and carries the opacity of the
// canvas groups above and the clip of the rect masks above.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <optional>

namespace engine {

class Camera;
class Transform;
class RectTransform;

// Local to world for the UI walk. Most UI elements are not rotated, and then a shift
// and a scale per axis compose far more cheaply than matrices.
struct UiXform {
    bool Simple = true;
    Vector3 Shift = Vector3::Zero();
    Vector3 Scale = Vector3::One();
    Matrix4x4 M = Matrix4x4::Identity(); // when not Simple

    static UiXform Of(const Transform& t);      // local to world through the parents
    UiXform Then(const Transform& child) const; // this, then the child's local transform
    Vector3 Apply(Vector3 p) const {
        return Simple ? Vector3(Shift.x + Scale.x * p.x, Shift.y + Scale.y * p.y, Shift.z + Scale.z * p.z)
                      : M.MultiplyPoint3x4(p);
    }
};

struct UiDrawContext {
    DrawList* List = nullptr;
    const Camera* Cam = nullptr; // null: world x, y are screen pixels
    float Alpha = 1;             // the groups' combined opacity
    std::optional<Rect> Clip;    // screen pixels
    // The walk's local-to-world matrix of the element being drawn, so that mapping its
    // points does not compose the parent chain each time; other transforms compose it.
    const Transform* Owner = nullptr;
    UiXform World;
    Rect OwnerRect; // the owner's rectangle, passed down the walk

    // The rectangle of rt: the walk's for its owner, else computed.
    Rect RectOf(const RectTransform& rt) const;

    Vector2 ToScreen(const Transform& t, Vector2 local) const;
    // The screen box of a local rectangle (its bounds, when the element is rotated).
    Rect ScreenRect(const Transform& t, Rect local) const;
    // A local rectangle filled: a screen rectangle when it stays axis-aligned on screen,
    // else the polygon of its corners.
    void FillLocalRect(const Transform& t, Rect local, Color c) const;
    // A picture over a local rectangle, turned with the element when it is rotated.
    void DrawLocalImage(const Transform& t, Rect local, std::shared_ptr<const PixelImage> image,
                        Color c) const;
    // Screen pixels per local unit along the element's x axis (font sizes).
    float PixelScale(const Transform& t) const;
    Color Tinted(Color c) const { return Color(c.r, c.g, c.b, c.a * Alpha); }
};

namespace ui_detail {
// World point to screen pixels for a canvas drawn through cam (null: overlay).
Vector2 WorldToScreen(const Camera* cam, Vector3 world);
// The part of r inside clip; empty (zero size) when they do not meet.
Rect Intersect(Rect a, Rect b);

} // namespace ui_detail

} // namespace engine
