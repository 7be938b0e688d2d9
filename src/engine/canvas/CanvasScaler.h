#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

// Sets its root canvas's scale factor from the screen size: with ScaleWithScreenSize, the reference
// resolution is fitted to the screen matching width (0), height (1) or a logarithmic blend.
class CanvasScaler : public Component {
    ENG_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    float ComputeScaleFactor(Vec2 screenSize) const;
    static float ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);
};

}  // namespace eng
