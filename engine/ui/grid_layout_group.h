// GridLayoutGroup: places the children in cells of one size, filling rows (or columns) from a start corner,
// with a fixed number of columns or rows or as many as fit.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cell_; }
    void SetCellSize(Vector2 v);
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v);
    Corner StartCorner() const { return corner_; }
    void SetStartCorner(Corner c);
    Axis StartAxis() const { return axis_; }
    void SetStartAxis(Axis a);
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int ConstraintCount() const { return count_; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cell_{100, 100};
    Vector2 spacing_{0, 0};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 2;
};

}  // namespace engine
