/*
 * Arranges children in equal cells, in passes that depend on each other. The width request comes
 * first; the horizontal pass then sets only anchors and sizes. The height request reads the
 * resulting width to count rows, and the vertical pass places the children on both axes. Running
 * the vertical steps before the width is settled would give a wrong row count.
 */
#include "engine/canvas/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {
namespace {
// Rounds up for a >= 0 and b >= 1: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows, and 0
// children give 0.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // A flexible grid asks for a roughly square shape: 7 children prefer ceil(2.65) = 3
        // columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = padding_.horizontal();
    // Each column counts a cell plus a gap, and the last gap is taken off: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = Rect()->GetRect().width;
        // Adding one spacing makes up for the last column having no gap, and 0.001 keeps rounding
        // from losing a column that just fits: width 320 gives 330.001 / 110, so 3 columns.
        // SetCellsAlongAxis uses the same formula, and the two must agree or the requested height
        // will not match the rows placed.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                 (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    float minSpace = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions come with the vertical pass, when both extents are known.
        for (auto* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    Vec2 size = Rect()->GetSize();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) /
                                                          (cellSize_.x + spacing_.x))));
        cellCountY =
            cellSize_.y + spacing_.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) /
                                                          (cellSize_.y + spacing_.y))));
    }
    // The enum value encodes the corner: the remainder by 2 is 1 for the right side, the quotient
    // is 1 for the lower side.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the block to cells really used, so two children in a grid five columns wide are
        // aligned as two columns, not five.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis_ == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used cells: with 3 columns, 0 becomes 2, so filling starts
        // at the far side.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

}  // namespace eng
