/*
 * Measures and places children in a line, for rows and columns alike. CalcAlongAxis gathers the
 * group's minimum, preferred and flexible totals for an axis; SetChildrenAlongAxis then compares
 * them with the real size to share out the room, so it needs the totals of the same axis first.
 * Both take child sizes from GetChildSizes, which keeps measuring and placing consistent.
 */
#include "engine/canvas/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/canvas/LayoutUtility.h"

namespace eng {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child counts with its present size as both minimum and preferred, so it
    // never shrinks or grows; force-expand can still widen the cell around it.
    if (!control_[axis]) {
        Vec2 sd = child->GetSizeDelta();
        min = axis == 0 ? sd.x : sd.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True across the line: a row (isVertical false) on axis 1, or a column on axis 0. There the
    // largest child decides; along the line the children add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (auto* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, including the last: three children of 50 with spacing
    // 10 and padding 20 make 20 + 180 - 10 = 190. An empty group has no gap to take off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vec2 rectSize = Rect()->GetSize();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float alignment = GetAlignmentOnAxis(axis);
    const auto& children = RectChildren();
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (auto* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, another stops at its preferred size: inner
            // 80, minimum 20, preferred 50 gives 80 or 50. The inner max() calls keep the upper
            // bound from falling below the minimum, which std::clamp requires.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(size, min) : std::max(preferred, min));
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                Vec2 sd = child->GetSizeDelta();
                float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float itemFlexibleMultiplier = 0;
    // Room beyond the preferred total goes to flexible children by weight: 100 spare over weights
    // 1 and 3 gives 25 and 75. With no weights the whole block is shifted by the alignment
    // instead.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total, all children move between minimum and preferred by the same
    // fraction: totals 100 and 200 in a size of 150 give 0.5. Below the minimum total it stays 0,
    // so children keep their minimum and overflow. Equal totals are skipped to avoid dividing by
    // zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (auto* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            Vec2 sd = child->GetSizeDelta();
            // Only the position is set; the child sits inside its cell by the alignment: 60 in a
            // cell of 100 at 0.5 moves by 20.
            float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace eng
