/*
 * Computes a canvas scale, either fixed or from screen-to-reference ratios blended as logarithms.
 */
#include "engine/canvas/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // Zero or negative sizes would break the divisions and log2 below.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Ratios 2 and 1 at match 0.5 give 2^0.5, about 1.41, not 1.5.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace eng
