#pragma once
// The sizes a layout group or fitter reads for one element: its LayoutElement's
// overrides first, else its own layout group's computed sizes, else its graphic's
// preferred size (a text's measured size, an image's sprite size), else 0.

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    // axis 0 across, 1 up and down.
    static float GetMinSize(const RectTransform& rt, int axis);
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    // All three at once (what a layout group reads for each child).
    static void GetSizes(const RectTransform& rt, int axis, float& min, float& preferred, float& flexible);
};

} // namespace engine
