#pragma once
// Change tracking of the UI. A setter that changes sizes marks the layout of the canvas
// its element lives in, and the layout phase rebuilds only marked canvases; setters that
// change only looks bump the visual counter. A canvas whose own object has a layout
// group reports its children's sizes to the canvas above, so a mark climbs on past it.

#include <cstdint>

namespace engine {
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace engine::ui_detail {

// rt's own size, anchors or layout parts changed: marks the canvas it is an element of,
// and its own canvas when it has one. Null: nothing (a part that is not on a UI object).
void MarkLayoutDirty(RectTransform* rt);
// rt moved without changing size: marks the layout only when a group places it.
void MarkPositionDirty(RectTransform& rt);
// The children under t changed (one came, went or moved among its siblings).
void MarkChildrenDirty(const Transform* t);
// rt changed parent: marks the canvases of the old and the new place, and its own and
// those under it that become roots.
void MarkReparented(RectTransform& rt, const Transform* oldParent);
// A canvas was enabled or disabled: the tree it sits in, and the canvases below it
// (they become or stop being roots).
void MarkCanvasToggled(Canvas& c);
// Whether a UI element outside every canvas changed since the last call: the root
// canvases under such elements take their rectangles from them.
bool TakeOutsideChange();
// The nearest active and enabled canvas at or above t along the UI tree, or null.
Canvas* CanvasAtOrAbove(const Transform* t);

void MarkVisualDirty();
uint64_t VisualEpoch();

} // namespace engine::ui_detail
