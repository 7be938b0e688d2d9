#pragma once
#include "ui/UIWindowBgMaskMode.h"
#include "ui/UIWindowType.h"

// What a window declares about itself; filled once by its OnInitProperty.
struct UIWindowProperty {
    UIWindowType windowType = UIWindowType::Normal;
    UIWindowBgMaskMode bgMaskMode = UIWindowBgMaskMode::None;
    float bgMaskAlpha = 0.6f;
    // Survives UIManager::DestroyAllWindow.
    bool dontDestroy = false;
};
