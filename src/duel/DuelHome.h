#pragma once
#include "engine/core/Hook.h"

class BaseWindow;

// How the windows around a duel reach the home window, which lives above them: installed by the start-up.
// Were one missing (reported like any required hook), every window but the fixed layer is hidden instead, so
// the player is never left on a closed window.
class DuelHome {
public:
    // Shows the home window.
    static inline eng::Hook<void()> show{"DuelHome::show", eng::HookNeed::Required};
    // Shows the home window and presses its duel button, which opens the mode chooser again.
    static inline eng::Hook<void()> showWithChooser{"DuelHome::showWithChooser", eng::HookNeed::Required};
    // The home window as it is (shown or not), or null before it exists.
    static inline eng::Hook<BaseWindow*()> window{"DuelHome::window", eng::HookNeed::Required};

    static void Show();
    static void ShowWithChooser();
};
