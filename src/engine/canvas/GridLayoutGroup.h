/*
 * Declares the cell grid's settings and hooks them into the layout passes. Both set passes go
 * through SetCellsAlongAxis, where axis 0 sizes the children and axis 1 positions them, so the
 * vertical pass must follow the horizontal one.
 */
#pragma once
#include "engine/canvas/LayoutGroup.h"

namespace eng {

// Children in cells of one size, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
    ENG_COMPONENT(GridLayoutGroup)
public:
    // The numbers matter: the layout code splits them into a right bit (value % 2) and a lower bit
    // (value / 2).
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 GetCellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v) { Set(cellSize_, v); }
    Vec2 GetSpacing() const { return spacing_; }
    void SetSpacing(Vec2 v) { Set(spacing_, v); }
    Corner GetStartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { Set(startCorner_, c); }
    Axis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { Set(startAxis_, a); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { Set(constraint_, c); }
    int GetConstraintCount() const { return constraintCount_; }
    // Kept at 1 or more because the fixed modes divide by it.
    void SetConstraintCount(int n) { Set(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Columns or rows, depending on the constraint; Flexible ignores it.
    int constraintCount_ = 2;
};

}  // namespace eng
