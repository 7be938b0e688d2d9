#pragma once
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/scene/Component.h"

namespace eng {

// Sizes its own rectangle to the minimum or preferred size of what is on it (a text, a layout group).
class ContentSizeFitter : public Component, public ILayoutSelfController {
    ENG_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode GetHorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m);
    FitMode GetVerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void SetDirty();

private:
    void Fit(int axis);

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace eng
