/*
 * Arranges children in equal cells over several layout passes. The two input passes report the
 * space the grid needs; the horizontal layout pass then sizes the children, and the vertical one
 * places them on both axes. Placement waits for that last pass because a flexible grid works out
 * its columns and rows from its own width and height.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 v) {
    if (cell_ == v) return;
    cell_ = v;
    MarkDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
    if (spacing_ == v) return;
    spacing_ = v;
    MarkDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    corner_ = c;
    MarkDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    axis_ = a;
    MarkDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    MarkDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // At least 1, because the count is used as a divisor in the passes below.
    count_ = std::max(1, n);
    MarkDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(Children().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up so that a partly filled column counts: 7 children in 3 rows need (7 + 2) / 3 =
        // 3 columns.
        minColumns = preferredColumns = (n + count_ - 1) / count_;
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(Padding().Horizontal());
    // Each cell brings one gap, and the last gap is taken off again: 3 columns of 100 with spacing
    // 10 and padding 20 need 20 + 330 - 10 = 340.
    SetTotals(0, pad + (cell_.x + spacing_.x) * minColumns - spacing_.x,
              pad + (cell_.x + spacing_.x) * preferredColumns - spacing_.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(Children().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = (n + count_ - 1) / count_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = count_;
    } else {
        // The rows depend on the current width, so the width has to be settled before this pass.
        // With width 320, no padding, cells of 100 and spacing 10, 330 / 110 gives 3 per row, and
        // 7 children take 3 rows. The small addend keeps an exact fit from being rounded down to
        // one cell fewer.
        float width = OwnRect().width;
        int perRow =
            std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                    (cell_.x + spacing_.x))));
        minRows = (n + perRow - 1) / perRow;
    }
    float space = Padding().Vertical() + (cell_.y + spacing_.y) * minRows - spacing_.y;
    SetTotals(1, space, space, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = Children();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first: every cell gets the cell size, anchored at the top-left.
        for (auto& ref : children)
            if (RectTransform* c = ref.Get()) {
                tracker_.Add(ref, DrivenProperties::SizeDeltaX | DrivenProperties::SizeDeltaY);
                c->Set({0, 1}, {0, 1}, c->Pivot(), c->AnchoredPosition(), cell_);
            }
        return;
    }
    if (n == 0) return;
    Rect own = OwnRect();
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = count_;
        if (n > countX) countY = n / countX + (n % countX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = count_;
        if (n > countY) countX = n / countY + (n % countY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        countX = fit(own.width, static_cast<float>(Padding().Horizontal()), cell_.x, spacing_.x);
        countY = fit(own.height, static_cast<float>(Padding().Vertical()), cell_.y, spacing_.y);
    }
    // Relies on the order of the Corner values: the low bit means right, the high bit means lower.
    // LowerLeft is 2, which gives cornerX = 0 and cornerY = 1.
    int cornerX = static_cast<int>(corner_) % 2, cornerY = static_cast<int>(corner_) / 2;
    // perMain is how many cells are filled along the start axis before wrapping. The actual counts
    // shrink to the cells in use, so the start offset aligns the occupied block: 3 children in a
    // grid 4 columns wide give actualX = 3 and actualY = 1.
    int perMain, actualX, actualY;
    if (axis_ == Axis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    Vector2 required{actualX * cell_.x + (actualX - 1) * spacing_.x,
                     actualY * cell_.y + (actualY - 1) * spacing_.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        RectTransform* c = children[static_cast<size_t>(i)].Get();
        // An expired child is skipped, but its cell stays empty because i still advances.
        if (!c) continue;
        int x = axis_ == Axis::Horizontal ? i % perMain : i / perMain;
        int y = axis_ == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors within the used block. With 3 columns filled by rows, child 3 gets x = 0, y = 1,
        // and a right-hand start corner turns x into 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*c, 0, start.x + (cell_.x + spacing_.x) * x, cell_.x);
        SetChildAlongAxis(*c, 1, start.y + (cell_.y + spacing_.y) * y, cell_.y);
    }
}

}  // namespace engine
