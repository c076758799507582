/*
 * Provides what the concrete groups share: the list of children, the stored sizes per axis and the
 * arithmetic of placing. A group records its needs through SetLayoutInput, then places children
 * with StartOffset and SetChildAlongAxis. Positions are measured from the top left, growing
 * downwards, until SetChildAlongAxis converts them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiPartLink.h"

namespace engine {

void LayoutGroup::SetPadding(RectOffset p) {
    _padding = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    _alignment = a;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    ui_detail::MarkLayoutDirty(_rect);
}

RectTransform& LayoutGroup::GetRectTransform() const {
    if (_rect != nullptr) return *_rect;
    return RectTransformOf(GetGameObject());
}

// Refills and returns the same member vector, so a later call changes the contents behind a
// reference still held.
const std::vector<RectTransform*>& LayoutGroup::RectChildren() {
    _children.clear();
    const GameObject& g = GetGameObject();
    for (int i = 0; i < g.ChildCount(); ++i) {
        GameObject* c = g.Child(i);
        if (!c->ActiveInHierarchy()) continue;
        RectTransform* rt = AsRectTransform(&c->GetTransform());
        if (rt == nullptr) continue;
        const LayoutElement* e = rt->UiParts().layoutElement;
        if (e != nullptr && e->IsActiveAndEnabled() && e->IgnoreLayout()) continue;
        _children.push_back(rt);
    }
    return _children;
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    _min[axis] = min;
    _preferred[axis] = preferred;
    _flexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the anchor as a place in a three by three table, so the enum's order matters: 5 gives
    // column 2, or 1.0 across, and row 1, or 0.5 down.
    const int a = static_cast<int>(_alignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& r) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = axis == 0 ? r.width : r.height;
    // A block larger than the rectangle makes this negative, and a centred block then overhangs on
    // both sides.
    const float surplus = available - required;
    return (axis == 0 ? _padding.Left : _padding.Top) + surplus * AlignmentOnAxis(axis);
}

// Changes one axis and passes the other on as it was, so the two can be set in separate passes.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, const Rect& parent, int axis, float pos,
                                    float size) {
    Vector2 aMin = child.AnchorMin(), aMax = child.AnchorMax(), p = child.AnchoredPosition();
    Vector2 delta = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0;
        if (size >= 0) delta.x = size;
        // The position refers to the pivot: pos 20, width 100 and pivot 0.5 give 70.
        p.x = pos + delta.x * pivot.x;
    } else {
        aMin.y = aMax.y = 1;
        if (size >= 0) delta.y = size;
        // The anchor is at the top and y grows upwards, so pos 20, height 40 and pivot 0.5 give
        // -40.
        p.y = -pos - delta.y * (1 - pivot.y);
    }
    child.SetDriven(aMin, aMax, p, delta, pivot);
    child.ApplyAnchors(parent);
}

void LayoutGroup::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::layoutGroup, "LayoutGroup");
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::layoutGroup);
}

} // namespace engine
