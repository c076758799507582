/*
 * Resizes a rectangle to its content's minimum or preferred size, one axis per SetLayout call.
 * Changes to the fit modes or the enabled state only mark the layout dirty; the size itself is
 * written when SetLayout runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiPartLink.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    _horizontal = m;
    ui_detail::MarkLayoutDirty(_rect);
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    _vertical = m;
    ui_detail::MarkLayoutDirty(_rect);
}

void ContentSizeFitter::SetLayout(int axis) {
    if (_rect == nullptr) return;
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = *_rect;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    const Rect parent = rt.ParentRect();
    // Starts from the current delta so that the other axis keeps its value.
    Vector2 delta = rt.SizeDelta();
    if (axis == 0) {
        // The size delta is what is added to the span between the anchors. With a parent 400 wide,
        // anchors at 0.25 and 0.75 span 200, so a wanted width of 260 needs a delta of 60.
        delta.x = size - parent.width * (rt.AnchorMax().x - rt.AnchorMin().x);
    } else {
        delta.y = size - parent.height * (rt.AnchorMax().y - rt.AnchorMin().y);
    }
    // Driven: the pass itself must not mark the layout dirty again.
    rt.SetDriven(rt.AnchorMin(), rt.AnchorMax(), rt.AnchoredPosition(), delta, rt.Pivot());
    rt.ApplyAnchors(parent);
}

void ContentSizeFitter::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::fitter, "ContentSizeFitter");
}

void ContentSizeFitter::OnEnable() {
    ui_detail::MarkLayoutDirty(_rect);
}

void ContentSizeFitter::OnDisable() {
    ui_detail::MarkLayoutDirty(_rect);
}

void ContentSizeFitter::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::fitter);
}

} // namespace engine
