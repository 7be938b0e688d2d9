#pragma once
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/scene/Component.h"

namespace eng {

// Keeps its rectangle at a width / height ratio: one side drives the other, or it fits inside or covers
// the parent rectangle.
class AspectRatioFitter : public Component, public ILayoutSelfController {
    ENG_COMPONENT(AspectRatioFitter)
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return mode_; }
    void SetAspectMode(AspectMode m);
    float GetAspectRatio() const { return ratio_; }
    void SetAspectRatio(float r);

    // Applies the ratio now.
    void UpdateRect();

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override { UpdateRect(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace eng
