#pragma once
#include <functional>

// How the windows around a duel reach the home window, which lives above them: wired at start-up. Without
// a wiring every window but the fixed layer is hidden, so the player is never left on a closed window.
class DuelHome {
public:
    // Shows the home window.
    static inline std::function<void()> show;
    // Shows the home window and presses its duel button, which opens the mode chooser again.
    static inline std::function<void()> showWithChooser;

    static void Show();
    static void ShowWithChooser();
};
