#pragma once
#include <vector>

#include "ui/UIWindowClass.h"

namespace testsupport {

struct WindowEntry {
    const char* name;
    const UIWindowClass* type;
    bool game;  // a game window (classic, level, duel): Escape there opens its pause panel
};

// Every window class the game shows, popups first, then the game windows.
const std::vector<WindowEntry>& AllWindows();

}  // namespace testsupport
