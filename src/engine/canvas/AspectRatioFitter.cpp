/*
 * Sizes a rectangle from its aspect ratio, either one side from the other or both from the parent.
 * A changed setting, enabling and disabling go through SetDirty, which resizes at once if active
 * and marks the layout for rebuild; the layout callbacks run UpdateRect directly.
 */
#include "engine/canvas/AspectRatioFitter.h"

#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectTransform.h"

namespace eng {

void AspectRatioFitter::SetAspectMode(AspectMode m) {
    if (mode_ == m) return;
    mode_ = m;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float r) {
    if (ratio_ == r) return;
    ratio_ = r;
    SetDirty();
}

void AspectRatioFitter::OnEnable() { SetDirty(); }
void AspectRatioFitter::OnDisable() { SetDirty(); }

// An inactive fitter leaves its size alone but still marks the rebuild.
void AspectRatioFitter::SetDirty() {
    if (IsActiveAndEnabled()) UpdateRect();
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void AspectRatioFitter::UpdateRect() {
    auto* rt = GetComponent<RectTransform>();
    // The negated test also turns away a NaN ratio, and keeps zero out of the divisions below.
    if (!rt || !IsActiveAndEnabled() || !(ratio_ > 0)) return;
    using Axis = RectTransform::Axis;
    switch (mode_) {
        case AspectMode::None:
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, rt->GetRect().height * ratio_);
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(Axis::Vertical, rt->GetRect().width / ratio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            RectTransform* parent = rt->GetParentRect();
            Vec2 parentSize = parent ? parent->GetSize() : Vec2{};
            // With a 200 x 100 parent and ratio 1, fitting gives x = 100 - 200 = -100, a 100 x 100
            // rectangle; enveloping gives y = 200 - 100 = 100, so 200 x 200.
            Vec2 sizeDelta{0, 0};
            // Anchors span the parent, so a size delta is the difference to the parent's size.
            if ((parentSize.y * ratio_ < parentSize.x) ^ (mode_ == AspectMode::FitInParent))
                sizeDelta.y = parentSize.x / ratio_ - parentSize.y;
            else
                sizeDelta.x = parentSize.y * ratio_ - parentSize.x;
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            rt->SetSizeDelta(sizeDelta);
            break;
        }
    }
}

}  // namespace eng
