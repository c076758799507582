/*
 * Arranges children in a grid of equal cells. The setters store a value and mark the layout dirty,
 * and the work waits for the layout calls. CalculateLayoutInput turns the child count into columns
 * for axis 0 and rows for axis 1 and reports the lengths they need; SetLayout then works out the
 * counts again from the actual rectangle. A flexible grid derives its rows from the current width,
 * so that width must be settled before either method runs for axis 1.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Division rounded up, as a part-filled line still takes a whole one: 7 children in 3 columns need
// (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

// How many cells of this size fit along a length.
int CellsFitting(float length, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, so one spacing is added to the length: 320 with cells of 100
    // and spacing 10 gives 330.001 / 110, which is 3. The 0.001 keeps an exact fit from rounding
    // down to 2, and one cell is reported even when none fits.
    return std::max(1, Mathf::FloorToInt((length + spacing + 0.001f) / (cell + spacing)));
}

} // namespace

void GridLayoutGroup::SetCellSize(Vector2 s) {
    _cellSize = s;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 s) {
    _spacing = s;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    _corner = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    _axis = a;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    _constraint = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    _constraintCount = std::max(1, n);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = _constraintCount;
        } else if (_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, _constraintCount);
        } else {
            // Aims at a roughly square block: 10 children prefer 4 columns, while the minimum
            // stays at 1.
            preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
        }
        // The last column has no gap after it, so one spacing is taken off: 3 columns of 100 with
        // spacing 10 need 330 - 10 = 320 plus padding.
        auto width = [&](int columns) {
            return Padding().Horizontal() + (_cellSize.x + _spacing.x) * static_cast<float>(columns) -
                   _spacing.x;
        };
        SetLayoutInput(0, width(minColumns), width(std::max(minColumns, preferredColumns)), 0);
        return;
    }
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        const float width = GetRectTransform().GetRect().width;
        rows = CeilDiv(n, CellsFitting(width - Padding().Horizontal(), _cellSize.x, _spacing.x));
    }
    const float height =
        Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetLayoutInput(1, height, height, 0);
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    const Rect rect = GetRectTransform().GetRect();
    if (axis == 0) {
        // Sizes first; places follow with the vertical pass, once the width is known.
        for (RectTransform* child : children) {
            SetChildAlongAxis(*child, rect, 0, 0, _cellSize.x);
            SetChildAlongAxis(*child, rect, 1, 0, _cellSize.y);
        }
        return;
    }
    // The clamps below use n as their upper bound, which must not be less than 1.
    if (n == 0) return;
    int countX = 1, countY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        countX = _constraintCount;
        countY = std::max(1, CeilDiv(n, countX));
    } else if (_constraint == Constraint::FixedRowCount) {
        countY = _constraintCount;
        countX = std::max(1, CeilDiv(n, countY));
    } else {
        countX = CellsFitting(rect.width - Padding().Horizontal(), _cellSize.x, _spacing.x);
        countY = CellsFitting(rect.height - Padding().Vertical(), _cellSize.y, _spacing.y);
    }
    // Depends on the order of the Corner values: an odd value is a right-hand corner, and a value
    // of 2 or more is a lower one.
    const int cornerX = static_cast<int>(_corner) % 2;
    const int cornerY = static_cast<int>(_corner) / 2;
    // perMain is the number of cells in one line along the start axis. The actual counts cover
    // only the cells in use, so 2 children in a grid 5 wide are aligned as a block of 2 columns.
    int perMain = 1, actualX = 1, actualY = 1;
    if (_axis == Axis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    const Vector2 required(
        static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
        static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y);
    const Vector2 start(StartOffset(0, required.x, rect), StartOffset(1, required.y, rect));
    for (int i = 0; i < n; ++i) {
        int x = _axis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = _axis == Axis::Horizontal ? i / perMain : i % perMain;
        // Counting from the right mirrors the index: in 3 columns, 0 becomes 2 and 2 becomes 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, rect, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x),
                          _cellSize.x);
        SetChildAlongAxis(child, rect, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y),
                          _cellSize.y);
    }
}

} // namespace engine
