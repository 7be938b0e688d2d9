/*
 * Derives the game's screen size from the last reported display size, unless an override is set.
 * All state sits in one State object behind one mutex, which the public functions lock before they
 * touch it. Sizes are computed on each call, so a new display size or override shows at the next
 * read.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace eng {
namespace {
struct State {
    int displayWidth = Screen::kReferenceWidth;
    int displayHeight = Screen::kReferenceHeight;
    std::optional<Vec2> size;
    std::optional<Rect> safeArea;
};
State& S() {
    static State s;
    return s;
}
std::mutex& M() {
    static std::mutex m;
    return m;
}

// The caller must hold the mutex. A 1920x1080 window gives min(1.78, 0.5625) = 0.5625, so the
// screen is 607.5 rounded to 608 wide and 1080 high.
Vec2 CurrentSize(const State& s) {
    if (s.size) return *s.size;
    float scale = std::min(static_cast<float>(s.displayWidth) / Screen::kReferenceWidth,
                           static_cast<float>(s.displayHeight) / Screen::kReferenceHeight);
    return {std::round(Screen::kReferenceWidth * scale), std::round(Screen::kReferenceHeight * scale)};
}
}  // namespace

int Screen::Width() {
    std::lock_guard lock(M());
    return static_cast<int>(CurrentSize(S()).x);
}

int Screen::Height() {
    std::lock_guard lock(M());
    return static_cast<int>(CurrentSize(S()).y);
}

Rect Screen::SafeArea() {
    std::lock_guard lock(M());
    // The override is returned as given and is not clipped to the current size.
    if (S().safeArea) return *S().safeArea;
    Vec2 size = CurrentSize(S());
    return {0, 0, size.x, size.y};
}

void Screen::SetDisplaySize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised windows report nothing useful
    std::lock_guard lock(M());
    S().displayWidth = width;
    S().displayHeight = height;
}

void Screen::SetSizeOverride(std::optional<Vec2> size) {
    std::lock_guard lock(M());
    S().size = size;
}

void Screen::SetSafeAreaOverride(std::optional<Rect> safeArea) {
    std::lock_guard lock(M());
    S().safeArea = safeArea;
}

// Leaves the reported display size alone, so sizes follow the window again.
void Screen::ResetOverrides() {
    std::lock_guard lock(M());
    S().size.reset();
    S().safeArea.reset();
}

}  // namespace eng
