/*
 * Works out which canvas governs a nested tree and fits a root screen canvas to its pixels. Mode,
 * event camera, scale factor and sorting order are resolved through RootCanvas, so a nested
 * canvas's own mode and camera have no say in them. Awake links the RectTransform that
 * DriveRootTransform later writes. Setters that affect geometry mark the layout dirty, while
 * sorting changes mark only the visuals.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiPartLink.h"

namespace engine {

Canvas::~Canvas() = default;

void Canvas::SetMode(RenderMode m) {
    if (_mode == m) return;
    _mode = m;
    ui_detail::MarkLayoutDirty(_rect);
}

void Canvas::SetWorldCamera(Camera* c) {
    _camera = c;
    ui_detail::MarkLayoutDirty(_rect);
}

void Canvas::SetOverrideSorting(bool on) {
    _overrideSorting = on;
    ui_detail::MarkVisualDirty();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    ui_detail::MarkVisualDirty();
}

void Canvas::SetPlaneDistance(float d) {
    _planeDistance = d;
    ui_detail::MarkLayoutDirty(_rect);
}

RectTransform& Canvas::GetRectTransform() const {
    // The link is null before Awake and off a UI object; the lookup then goes through the
    // GameObject.
    if (_rect != nullptr) return *_rect;
    return RectTransformOf(GetGameObject());
}

// Walks up the parents and overwrites the result at each enabled canvas, so the topmost wins. A
// disabled canvas is skipped without ending the walk, while a parent with no RectTransform ends
// it. This canvas's own enabled state is not tested, and the result is never null.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* g = GetGameObject().Parent(); g != nullptr; g = g->Parent()) {
        const RectTransform* rt = AsRectTransform(&g->GetTransform());
        if (rt == nullptr) break;
        if (Canvas* c = rt->UiParts().canvas; c != nullptr && c->IsActiveAndEnabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

RenderMode Canvas::EffectiveMode() const {
    return RootCanvas()->_mode;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->_mode) {
    case RenderMode::ScreenOverlay:
        return nullptr;
    case RenderMode::ScreenCamera:
        return root->_camera.Get();
    case RenderMode::World:
        return root->_camera ? root->_camera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Only a scaler on the root's own object counts; one on a nested canvas is ignored here.
    const CanvasScaler* s = root->_rect != nullptr ? root->_rect->UiParts().scaler : nullptr;
    if (s == nullptr || !s->IsActiveAndEnabled() || root->_mode == RenderMode::World) return 1.0f;
    const Camera* cam = root->_mode == RenderMode::ScreenCamera ? root->_camera.Get() : nullptr;
    const Rect pixels = cam != nullptr ? cam->PixelRect()
                                       : Rect(0, 0, static_cast<float>(Screen::Width()),
                                              static_cast<float>(Screen::Height()));
    return s->ComputeScaleFactor(pixels.Size());
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* root = RootCanvas();
    // A nested canvas with order 5 under a root with order 2 sorts at 2, or at 5 once it
    // overrides.
    return (root == this || _overrideSorting) ? _sortingOrder : root->_sortingOrder;
}

// Reads this canvas's own mode and camera, so the caller must first know that it is a root, as
// OnEnable checks. A camera canvas without a camera is placed like an overlay.
bool Canvas::DriveRootTransform() {
    if (_rect == nullptr || _mode == RenderMode::World) return false;
    const Camera* cam = _mode == RenderMode::ScreenCamera ? _camera.Get() : nullptr;
    const Rect pixels = cam != nullptr ? cam->PixelRect()
                                       : Rect(0, 0, static_cast<float>(Screen::Width()),
                                              static_cast<float>(Screen::Height()));
    float scale = ScaleFactor();
    // Written as a negation so that NaN also falls back to 1 before the division below.
    if (!(scale > 0)) scale = 1.0f;
    // A 540 × 960 screen at scale 0.5 gives a canvas of 1080 × 1920 units.
    const Vector2 size = pixels.Size() / scale;
    const Vector2 centre = pixels.Center();

    Vector3 position(centre.x, centre.y, 0);
    Quaternion rotation = Quaternion::Identity();
    float worldScale = scale;
    if (cam != nullptr) {
        // The plane PlaneDistance in front of the camera, one canvas unit = scale pixels there.
        const Transform& ct = cam->GetTransform();
        position = cam->ScreenToWorldPoint(Vector3(centre.x, centre.y, _planeDistance));
        // Projecting the next pixel to the right measures how much world one pixel covers at that
        // distance: if it is 0.02 and the scale is 0.5, a canvas unit becomes 0.01 in the world.
        const Vector3 right = cam->ScreenToWorldPoint(Vector3(centre.x + 1, centre.y, _planeDistance));
        worldScale = scale * (right - position).Magnitude();
        rotation = ct.Rotation();
    }

    RectTransform& rt = *_rect;
    const Transform* parent = rt.Parent();
    Vector3 local = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Quaternion localRotation =
        parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    Vector3 localScale(worldScale, worldScale, worldScale);
    if (parent != nullptr) {
        // Cancels the parent's scale: a world scale of 0.5 under a parent scaled by 2 needs a
        // local 0.25. An axis with zero scale cannot be divided out and keeps the world scale.
        const Vector3 ps = parent->LossyScale();
        localScale =
            Vector3(ps.x != 0 ? worldScale / ps.x : worldScale, ps.y != 0 ? worldScale / ps.y : worldScale,
                    ps.z != 0 ? worldScale / ps.z : worldScale);
    }

    const bool changed = !(rt.SizeDelta() == size) || !(rt.LocalPosition() == local) ||
                         !(rt.LocalScale() == localScale) || !(rt.LocalRotation() == localRotation) ||
                         !(rt.AnchorMin() == Vector2::Zero()) || !(rt.AnchorMax() == Vector2::Zero()) ||
                         !(rt.Pivot() == Vector2(0.5f, 0.5f));
    if (!changed) return false;
    // Only a new size reaches the layout; a canvas that merely moves with its camera
    // (a shaking camera) keeps its children's places.
    const bool resized = !(rt.SizeDelta() == size) || !(rt.AnchorMin() == Vector2::Zero()) ||
                         !(rt.AnchorMax() == Vector2::Zero()) || !(rt.Pivot() == Vector2(0.5f, 0.5f));
    // These setters overwrite the values compared above, so both flags have to be worked out
    // before them.
    rt.SetLocalPosition(local);
    rt.SetLocalRotation(localRotation);
    rt.SetLocalScale(localScale);
    rt.SetDriven(Vector2::Zero(), Vector2::Zero(), Vector2(local.x, local.y), size, Vector2(0.5f, 0.5f));
    rt.ApplyAnchors(rt.ParentRect());
    if (resized) {
        ui_detail::MarkLayoutDirty(_rect);
    } else {
        ui_detail::MarkVisualDirty();
    }
    return true;
}

void Canvas::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::canvas, "Canvas");
}

void Canvas::OnEnable() {
    if (_rect == nullptr) return; // not a UI object: inert (logged in Awake)
    UiModule::Get().RegisterCanvas(*this);
    // Placed over the screen at once, so that what is built under it this frame can be hit.
    if (IsRootCanvas()) DriveRootTransform();
    ui_detail::MarkCanvasToggled(*this);
}

void Canvas::OnDisable() {
    UiModule::Get().UnregisterCanvas(*this);
    if (_rect != nullptr) ui_detail::MarkCanvasToggled(*this);
}

void Canvas::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::canvas);
}

} // namespace engine
