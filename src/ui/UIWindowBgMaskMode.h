#pragma once

// What the window manager puts behind a window when it is shown.
enum class UIWindowBgMaskMode : int {
    None = 0,    // nothing
    Normal = 1,  // an invisible full-screen click catcher
    Black = 2,   // a black full-screen image with the window's bgMaskAlpha
};
