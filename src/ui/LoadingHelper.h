#pragma once

// Shows and hides the loading window (through the window manager, which it creates when needed).
class LoadingHelper {
public:
    static void Show();
    static void Hide();
};
