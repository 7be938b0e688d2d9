#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the classic game window until it is built: its layer and template path only.
class Panel_MainGame : public PlaceholderWindow {
    UI_WINDOW(Panel_MainGame)
    UI_RES_PATH("UITemplates/MainGame/Panel_MainGame")
public:
    Panel_MainGame() : PlaceholderWindow(UIWindowType::Normal) {}
    Panel_MainGame(const Panel_MainGame& other) = default;
};
