/*
 * Supplies the shared steps of a layout group: collecting children, storing totals per axis, and
 * turning a position and size into a child's anchors, offset and size. Axis 0 is horizontal and 1
 * vertical throughout.
 */
#include "engine/canvas/LayoutGroup.h"

#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/LayoutUtility.h"
#include "engine/scene/Node.h"

namespace eng {

void LayoutGroup::SetDirty() {
    if (auto* rt = Rect()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt only in the horizontal pass; the later passes of the same rebuild reuse the list, so
    // an override has to call this before using RectChildren.
    rectChildren_.clear();
    Node& n = *GetNode();
    for (int i = 0; i < n.ChildCount(); ++i) {
        auto* rt = n.GetChild(i)->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(rt)) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignmentFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = axis == 0 ? Rect()->GetRect().width : Rect()->GetRect().height;
    float surplus = available - required;
    // Spare space is shared out by the alignment factor. Width 200, content 100 and padding 10 on
    // each side leave 80; a factor of 0.5 starts the content at 10 + 40 = 50.
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    if (!child) return;
    Vec2 size = child->GetSizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    // Children of a group hang from its top-left corner.
    child->SetAnchors({0, 1}, {0, 1});
    // Read and written back whole, so the axis not being handled keeps its values.
    Vec2 sd = child->GetSizeDelta();
    Vec2 ap = child->GetAnchoredPosition();
    Vec2 pivot = child->GetPivot();
    if (axis == 0) {
        sd.x = size;
        // The anchored position refers to the pivot, not the corner. For pos 10, size 40 and pivot
        // 0.5, x becomes 30; on the vertical axis y becomes -10 - 20 = -30, negative because
        // positions count downwards while y points up.
        ap.x = pos + size * pivot.x;
    } else {
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

}  // namespace eng
