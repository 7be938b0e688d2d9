/*
 * Picks one of two layouts by the pixels left above the safe area: a 2400-pixel screen whose safe
 * area ends at 2300 leaves 100, clamped to 98, so main_Ios shows.
 */
#include "ui/iOSSmallWinAdaptation.h"

#include <algorithm>

#include "engine/platform/Screen.h"

void iOSSmallWinAdaptation::Start() {
    eng::Rect safe = eng::Screen::SafeArea();
    float inset = std::clamp(static_cast<float>(eng::Screen::Height()) - (safe.y + safe.height), 0.0f, kMaxInset);
    if (eng::Node* n = main_Ios.Get()) n->SetActive(inset > 0);
    if (eng::Node* n = main_Nor.Get()) n->SetActive(inset <= 0);
}
