#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class F> void ForEachChild(RectTransform& r, F&& f) {
    const GameObject& g = r.GetGameObject();
    for (int i = 0; i < g.ChildCount(); ++i) {
        GameObject* c = g.Child(i);
        if (!c->ActiveInHierarchy()) continue;
        if (RectTransform* rt = AsRectTransform(&c->GetTransform())) f(*rt);
    }
}

void CalculateInput(RectTransform& r, int axis) {
    ForEachChild(r, [axis](RectTransform& c) { CalculateInput(c, axis); });
    LayoutGroup* group = r.UiParts().layoutGroup;
    if (group != nullptr && group->IsActiveAndEnabled()) group->CalculateLayoutInput(axis);
}

void Control(RectTransform& r, int axis) {
    // Self first (a fitter sizes the rectangle the group then fills).
    ContentSizeFitter* fitter = r.UiParts().fitter;
    if (fitter != nullptr && fitter->IsActiveAndEnabled()) fitter->SetLayout(axis);
    LayoutGroup* group = r.UiParts().layoutGroup;
    if (group != nullptr && group->IsActiveAndEnabled()) group->SetLayout(axis);
    ForEachChild(r, [axis](RectTransform& c) { Control(c, axis); });
}

// Top-down, each child by its anchors in its parent's final rectangle.
void Place(RectTransform& r, Rect rect) {
    ForEachChild(r, [rect](RectTransform& c) {
        c.ApplyAnchors(rect);
        Place(c, c.ComputeRect(rect));
    });
}

} // namespace

namespace ui_detail {

void RebuildSubtree(RectTransform& r) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInput(r, axis);
        Control(r, axis);
    }
    Place(r, r.GetRect());
}

} // namespace ui_detail

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& r) {
    // Its own place first: a parent that moved since the last pass changes its size.
    r.RefreshChain();
    ui_detail::RebuildSubtree(r);
}

} // namespace engine
