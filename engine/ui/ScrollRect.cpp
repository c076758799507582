/*
 * Moves a content rectangle inside a viewport, by dragging or by normalized position. Edges are
 * compared in the viewport's local space, where ContentBounds brings the content's corners, and
 * the difference is applied to the anchored position. OnBeginDrag records where pointer and
 * content started, and OnDrag works from that record rather than from the previous event, so
 * clamped moves do not add up to a drift.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return AsRectTransform(&GetTransform());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = Viewport();
    return v != nullptr ? v->GetRect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* v = Viewport();
    const RectTransform* c = _content.Get();
    if (v == nullptr || c == nullptr) return Rect();
    Vector3 corners[4];
    c->GetLocalCorners(corners);
    // Starts inside out so that the first corner sets both ends. Taking the extremes of all four
    // corners also covers content that is rotated against the viewport.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& k : corners) {
        const Vector3 p = v->InverseTransformPoint(c->TransformPoint(k));
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    Rect b = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    const Rect view = ViewBounds();
    const Vector2 pivot = c->Pivot();
    if (b.width < view.width) {
        // With a view 100 wide, content 40 wide and pivot 0.5, the excess is 60 and the left edge
        // moves 30 to the left; with pivot 0 all growth goes to the right.
        const float excess = view.width - b.width;
        b = Rect(b.x - excess * pivot.x, b.y, view.width, b.height);
    }
    if (b.height < view.height) {
        const float excess = view.height - b.height;
        b = Rect(b.x, b.y - excess * pivot.y, b.width, view.height);
    }
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    const float contentSize = axis == 0 ? content.width : content.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentMin = axis == 0 ? content.XMin() : content.YMin();
    const float viewMin = axis == 0 ? view.XMin() : view.YMin();
    // With nothing to scroll, the division below would be by zero or nearly so; the result is one
    // end or the other.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // Content from -50, 300 wide, in a view from 0, 100 wide, gives 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    const float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
    // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's edge at -50.
    const float targetMin = (axis == 0 ? view.XMin() : view.YMin()) - v * hidden;
    const float shift = targetMin - (axis == 0 ? content.XMin() : content.YMin());
    // A negligible shift neither moves the content nor raises the event.
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 p = c->AnchoredPosition();
    (axis == 0 ? p.x : p.y) += shift;
    c->SetAnchoredPosition(p);
    OnValueChanged.Invoke(Vector2(NormalizedPosition(0), NormalizedPosition(1)));
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    const Vector2 current = c->AnchoredPosition();
    if (!_horizontal) anchored.x = current.x;
    if (!_vertical) anchored.y = current.y;
    if (_movement != MovementType::Unrestricted) {
        // Where the move would put the content, and how far back it must go to cover the view.
        const Vector2 delta = anchored - current;
        // Works on shifted bounds, so the content itself is moved once, to its final place, with
        // one event.
        Rect b = ContentBounds();
        b.x += delta.x;
        b.y += delta.y;
        const Rect view = ViewBounds();
        Vector2 offset;
        // The bounds are at least as large as the view, so a gap can open on one side only. A left
        // edge at 20 in a view from 0 gives an offset of -20.
        if (b.XMin() > view.XMin()) {
            offset.x = view.XMin() - b.XMin();
        } else if (b.XMax() < view.XMax()) {
            offset.x = view.XMax() - b.XMax();
        }
        if (b.YMax() < view.YMax()) {
            offset.y = view.YMax() - b.YMax();
        } else if (b.YMin() > view.YMin()) {
            offset.y = view.YMin() - b.YMin();
        }
        anchored += offset;
    }
    // Pulling on against an edge ends here, without an event.
    if (anchored == current) return;
    c->SetAnchoredPosition(anchored);
    OnValueChanged.Invoke(Vector2(NormalizedPosition(0), NormalizedPosition(1)));
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* v = Viewport();
    RectTransform* c = _content.Get();
    if (!IsActiveAndEnabled() || v == nullptr || c == nullptr) return;
    // If the pointer misses the plane, no drag starts and OnDrag ignores the events that follow.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.Position, e.PressEventCamera,
                                                                  _pointerStart))
        return;
    _contentStart = c->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* v = Viewport();
    if (!_dragging || !IsActiveAndEnabled() || v == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.Position, e.PressEventCamera, local))
        return;
    MoveContentTo(_contentStart + (local - _pointerStart));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

} // namespace engine
