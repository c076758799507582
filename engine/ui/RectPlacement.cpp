/*
 * Sets rectangles up through RectTransform's setters, each of which re-applies the anchors at
 * once.
 */
#include "engine/ui/RectPlacement.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& PlaceAtAnchor(GameObject& g, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform& r = RectTransformOf(g);
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

RectTransform& FillParent(GameObject& g, float inset) {
    RectTransform& r = RectTransformOf(g);
    r.SetAnchorMin(Vector2(0, 0));
    r.SetAnchorMax(Vector2(1, 1));
    r.SetAnchoredPosition(Vector2(0, 0));
    // The size delta adds to the parent's size, so it takes off both sides: inset 10 in a parent
    // 200 wide gives 180.
    r.SetSizeDelta(Vector2(-2 * inset, -2 * inset));
    return r;
}

} // namespace engine
