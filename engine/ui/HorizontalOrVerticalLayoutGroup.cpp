/*
 * Lines children up along one axis and fits them to the rectangle across the other, with the same
 * code serving rows and columns. CalcAlongAxis adds up the children's sizes and stores the totals;
 * SetChildrenAlongAxis reads those totals back to divide the rectangle's real length. An axis must
 * therefore be calculated before it is placed. Both steps take a child's sizes from ChildSizes, so
 * they work from the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    _spacing = s;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
    _controlWidth = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
    _controlHeight = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
    _expandWidth = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
    _expandHeight = on;
    SetDirty();
}

// An uncontrolled child reports its current size as both minimum and preferred, so interpolating
// between the two leaves it alone. Forced expansion raises the flexible weight to at least 1,
// which gives a child of weight 0 a share of the spare room while one of weight 3 keeps its 3.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control,
                                                 bool expand, float& min, float& preferred,
                                                 float& flexible) const {
    if (!control) {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when this axis runs across the line of children: axis 0 for a column, axis 1 for a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // Across the line the largest child decides the total; along it the sizes add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after the last child too. Three children of 50 with spacing 10 come
    // to 180, less 10, plus padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps the preferred total from falling below the minimum, since placement divides by their
    // difference.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInput(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect rect = GetRectTransform().GetRect();
    const float size = axis == 0 ? rect.width : rect.height;
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child fills the inner length, and any other stops at its preferred size.
            // With 200 inside, a minimum of 50 and a preferred size of 120, they get 200 and 120.
            const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required, rect);
            if (control) {
                SetChildAlongAxis(*child, rect, axis, start, required);
            } else {
                // The child keeps its own size and only moves within its slot: 80 in a slot of
                // 200, centred, starts 60 further on.
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                SetChildAlongAxis(*child, rect, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? Padding().Left : Padding().Top;
    float flexMultiplier = 0;
    const float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child the whole block is moved by the alignment; StartOffset adds the
        // padding itself, so it is taken out here. Otherwise the surplus is split by weight: 90
        // over a total weight of 3 gives 30 per unit, so a child of weight 2 grows by 60.
        if (FlexibleSize(axis) == 0) {
            pos = StartOffset(axis, PreferredSize(axis) - padding, rect);
        } else if (FlexibleSize(axis) > 0) {
            flexMultiplier = surplus / FlexibleSize(axis);
        }
    }
    // When room is short the children give way together: minimum 100, preferred 300 and size 200
    // put each one halfway between its own two sizes. Equal totals are left out because they would
    // divide by zero.
    float minMaxLerp = 0;
    if (MinSize(axis) != PreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*child, rect, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(*child, rect, axis, pos + (childSize - own) * alignment);
        }
        // Moves on by the slot rather than the child's own size, so uncontrolled children keep to
        // their shares.
        pos += childSize + _spacing;
    }
}

} // namespace engine
