#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the level game-over window until it is built: its layer and template path only.
class Panel_Lose_Level : public PlaceholderWindow {
    UI_WINDOW(Panel_Lose_Level)
    UI_RES_PATH("UITemplates/Lose/Panel_Lose_Level")
public:
    Panel_Lose_Level() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_Lose_Level(const Panel_Lose_Level& other) = default;
};
