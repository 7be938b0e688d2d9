#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the matchmaking window until it is built: its layer and template path only.
class Panel_OnlineMatch : public PlaceholderWindow {
    UI_WINDOW(Panel_OnlineMatch)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Room/Panel_OnlineMatch")
public:
    Panel_OnlineMatch() : PlaceholderWindow(UIWindowType::Normal) {}
    Panel_OnlineMatch(const Panel_OnlineMatch& other) = default;
};
