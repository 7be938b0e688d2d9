/*
 * Keeps handles to the shown windows and answers whether one still resolves.
 */
#include "app/GameManager.h"

#include <algorithm>

bool GameManager::isAnyMainGameRuning() const {
    return std::any_of(shownGameWindows_.begin(), shownGameWindows_.end(),
                       [](const eng::Handle<eng::Component>& w) { return static_cast<bool>(w); });
}

void GameManager::ReportMainGameWindow(eng::Component* window, bool shown) {
    // Dropping the window's own entry first means a repeated report leaves one handle.
    std::erase_if(shownGameWindows_,
                  [window](const eng::Handle<eng::Component>& w) { return !w || w.Get() == window; });
    if (shown && window) shownGameWindows_.emplace_back(window);
}
