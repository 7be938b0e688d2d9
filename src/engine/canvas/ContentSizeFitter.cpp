/*
 * Resizes a rectangle to its content, one axis at a time. A changed mode, enabling or disabling
 * only marks the rectangle for a layout rebuild; the size itself is written when
 * SetLayoutHorizontal or SetLayoutVertical calls Fit.
 */
#include "engine/canvas/ContentSizeFitter.h"

#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/LayoutUtility.h"
#include "engine/canvas/RectTransform.h"

namespace eng {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (horizontal_ == m) return;
    horizontal_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (vertical_ == m) return;
    vertical_ = m;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::Fit(int axis) {
    auto* rt = GetComponent<RectTransform>();
    FitMode mode = axis == 0 ? horizontal_ : vertical_;
    // An unconstrained axis returns before any measuring, so its size stays whatever it was set
    // to.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace eng
