#pragma once
#include "engine/canvas/LayoutGroup.h"

namespace eng {

// Children in a row or a column with spacing. With childControl*, the group sets the children's sizes from
// their min / preferred / flexible sizes; with childForceExpand*, spare room is shared out to them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return spacing_; }
    void SetSpacing(float v) { Set(spacing_, v); }
    bool GetChildForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { Set(forceExpand_[0], v); }
    bool GetChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { Set(forceExpand_[1], v); }
    bool GetChildControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { Set(control_[0], v); }
    bool GetChildControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { Set(control_[1], v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

}  // namespace eng
