#pragma once
// A layout group that places its children in cells of one size, row by row (or column
// by column) from a start corner, with a flexible number of columns or a fixed number of
// columns or rows. The block of cells is placed in the rectangle by the child alignment.

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 s);
    Corner StartCorner() const { return _corner; }
    void SetStartCorner(Corner c);
    Axis StartAxis() const { return _axis; }
    void SetStartAxis(Axis a);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c);
    int ConstraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int n);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Corner _corner = Corner::UpperLeft;
    Axis _axis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine
