#include "engine/ui/UiDirty.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_detail {
namespace {

// Process-wide: a counter that moves for another engine only costs a spare redraw, and
// a flag set for another engine a spare rebuild.
uint64_t g_visual = 1;
bool g_outside = false;

bool IsLiveCanvas(const Canvas* c) {
    return c != nullptr && c->IsActiveAndEnabled();
}

void MarkCanvas(Canvas* c) {
    while (c != nullptr) {
        c->SetLayoutDirty(true);
        // A group on the canvas's own object reports the sizes of what is inside to the
        // group or fitter above, so the canvas above is laid out again as well.
        const RectTransform& rt = c->GetRectTransform();
        if (rt.UiParts().layoutGroup == nullptr) return;
        c = CanvasAtOrAbove(rt.Parent());
    }
}

// The top-most live canvases strictly below rt.
void MarkCanvasesBelow(const RectTransform& rt) {
    const GameObject& g = rt.GetGameObject();
    for (int i = 0; i < g.ChildCount(); ++i) {
        const RectTransform* c = AsRectTransform(&g.Child(i)->GetTransform());
        if (c == nullptr) continue;
        if (Canvas* canvas = c->UiParts().canvas; IsLiveCanvas(canvas)) {
            MarkCanvas(canvas);
        } else {
            MarkCanvasesBelow(*c);
        }
    }
}

} // namespace

Canvas* CanvasAtOrAbove(const Transform* t) {
    for (const RectTransform* rt = AsRectTransform(t); rt != nullptr; rt = rt->ParentRectTransform()) {
        if (Canvas* c = rt->UiParts().canvas; IsLiveCanvas(c)) return c;
    }
    return nullptr;
}

void MarkLayoutDirty(RectTransform* rt) {
    if (rt == nullptr) return;
    Canvas* own = rt->UiParts().canvas;
    if (IsLiveCanvas(own)) MarkCanvas(own);
    if (Canvas* above = CanvasAtOrAbove(rt->Parent()); above != nullptr) {
        MarkCanvas(above);
    } else if (!IsLiveCanvas(own)) {
        // Outside every canvas: a root canvas below may take its size from this element.
        g_outside = true;
    }
    ++g_visual;
}

bool TakeOutsideChange() {
    const bool was = g_outside;
    g_outside = false;
    return was;
}

void MarkPositionDirty(RectTransform& rt) {
    ++g_visual;
    const RectTransform* parent = rt.ParentRectTransform();
    if (parent == nullptr) return;
    // Only a group places its children; anywhere else a move leaves every size as it was.
    const LayoutGroup* group = parent->UiParts().layoutGroup;
    if (group != nullptr && group->IsActiveAndEnabled()) MarkCanvas(CanvasAtOrAbove(parent));
}

void MarkChildrenDirty(const Transform* t) {
    MarkCanvas(CanvasAtOrAbove(t));
    ++g_visual;
}

void MarkReparented(RectTransform& rt, const Transform* oldParent) {
    MarkChildrenDirty(oldParent);
    MarkLayoutDirty(&rt);
    // Without a canvas above, the canvases below are roots of their own now.
    if (CanvasAtOrAbove(rt.Parent()) == nullptr) MarkCanvasesBelow(rt);
}

void MarkCanvasToggled(Canvas& c) {
    RectTransform& rt = c.GetRectTransform();
    MarkCanvas(&c);
    MarkCanvas(CanvasAtOrAbove(rt.Parent()));
    MarkCanvasesBelow(rt);
    ++g_visual;
}

void MarkVisualDirty() {
    ++g_visual;
}

uint64_t VisualEpoch() {
    return g_visual;
}

} // namespace engine::ui_detail
