#pragma once
// The base of the layout groups: components that size and place the children of their
// rectangle (the active children that do not ignore layout), and report the sizes they
// need to a fitter or a group above. A layout pass asks every group for its sizes
// bottom-up, then lets each place its children top-down, first across, then up and down.

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

class LayoutGroup : public Behaviour {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset p);
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor a);

    // Engine-internal: the layout pass. axis 0 across, 1 up and down.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    float MinSize(int axis) const { return _min[axis]; }
    float PreferredSize(int axis) const { return _preferred[axis]; }
    float FlexibleSize(int axis) const { return _flexible[axis]; }

    RectTransform& GetRectTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A setting changed: marks the layout of this group's canvas.
    void SetDirty();

    // The children this group arranges, in sibling order.
    const std::vector<RectTransform*>& RectChildren();
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    float AlignmentOnAxis(int axis) const;
    // Padding-side offset of a block of this size placed by the alignment.
    // rect: this group's rectangle.
    float StartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const;
    // Pins the child to the top-left corner of the parent's rectangle at pos from it, with
    // a size (negative: keep).
    static void SetChildAlongAxis(RectTransform& child, const Rect& parent, int axis, float pos,
                                  float size = -1);

private:
    RectTransform* _rect = nullptr;
    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _min[2] = {0, 0};
    float _preferred[2] = {0, 0};
    float _flexible[2] = {0, 0};
    std::vector<RectTransform*> _children; // rebuilt per call, kept for its capacity
};

} // namespace engine
