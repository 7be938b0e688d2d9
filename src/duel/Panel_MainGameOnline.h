#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the duel game window until it is built: its layer and template path only.
class Panel_MainGameOnline : public PlaceholderWindow {
    UI_WINDOW(Panel_MainGameOnline)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Game/Panel_MainGameOnline")
public:
    Panel_MainGameOnline() : PlaceholderWindow(UIWindowType::Normal) { CountAsMainGame(); }
    Panel_MainGameOnline(const Panel_MainGameOnline& other) = default;
};
