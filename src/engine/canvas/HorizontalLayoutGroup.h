/*
 * Binds the shared row-or-column algorithm to a row: isVertical is false in each call, so axis 0
 * adds up widths with spacing and axis 1 takes the largest height.
 */
#pragma once
#include "engine/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENG_COMPONENT(HorizontalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace eng
