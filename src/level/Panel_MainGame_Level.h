#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the level game window until it is built: its layer and template path only.
class Panel_MainGame_Level : public PlaceholderWindow {
    UI_WINDOW(Panel_MainGame_Level)
    UI_RES_PATH("UITemplates/MainGame/Panel_MainGame_Level")
public:
    Panel_MainGame_Level() : PlaceholderWindow(UIWindowType::Normal) { CountAsMainGame(); }
    Panel_MainGame_Level(const Panel_MainGame_Level& other) = default;
};
