#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace eng {

// The game's screen in pixels. A portrait game in a desktop window: the screen is the largest area of the
// reference aspect (1080:1920) that fits the window's drawable pixels (the letterboxed view).
// Tests override the size and the safe area to stand in for phones with notches.
class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int Width();
    static int Height();
    // Pixels, x and y from the bottom-left; the whole screen unless overridden.
    static Rect SafeArea();

    // The renderer reports the drawable size of its output after each frame.
    static void SetDisplaySize(int width, int height);
    static void SetSizeOverride(std::optional<Vec2> size);
    static void SetSafeAreaOverride(std::optional<Rect> safeArea);
    static void ResetOverrides();
};

}  // namespace eng
