#pragma once
#include <functional>

class BaseWindow;

// How the windows around a duel reach the home window, which lives above them: wired at start-up. Without
// a wiring every window but the fixed layer is hidden, so the player is never left on a closed window.
class DuelHome {
public:
    // Shows the home window.
    static inline std::function<void()> show;
    // Shows the home window and presses its duel button, which opens the mode chooser again.
    static inline std::function<void()> showWithChooser;
    // The home window as it is (shown or not), or null before it exists.
    static inline std::function<BaseWindow*()> window;

    static void Show();
    static void ShowWithChooser();
};
