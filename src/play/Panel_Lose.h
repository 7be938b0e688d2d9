#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the classic game-over window until it is built: its layer and template path only.
class Panel_Lose : public PlaceholderWindow {
    UI_WINDOW(Panel_Lose)
    UI_RES_PATH("UITemplates/Lose/Panel_Lose")
public:
    Panel_Lose() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_Lose(const Panel_Lose& other) = default;
};
