#pragma once
// The layout pass over a UI subtree: layout groups report their sizes bottom-up, then
// fitters and groups size and place top-down, across first, then up and down; at the
// end every element is placed by its anchors in its parent's final rectangle. The UI
// runs it each frame for canvases whose layout changed; code that needs the sizes at
// once (a gauge read right after filling a list) calls ForceRebuildLayoutImmediate.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& r);
};

namespace ui_detail {
// The pass without re-placing r in its parent first.
void RebuildSubtree(RectTransform& r);
} // namespace ui_detail

} // namespace engine
