#pragma once
// Layout groups that line their children up in a row or a column, with spacing, and
// optionally take over the children's sizes (from their preferred sizes, with any room
// left shared out by their flexible sizes) and stretch them to fill.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s);
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool on);
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool on);
    bool ChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool on);
    bool ChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool on);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min,
                    float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

} // namespace engine
