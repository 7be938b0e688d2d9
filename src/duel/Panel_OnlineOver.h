#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the duel result window until it is built: its layer and template path only.
class Panel_OnlineOver : public PlaceholderWindow {
    UI_WINDOW(Panel_OnlineOver)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Over/Panel_OnlineOver")
public:
    Panel_OnlineOver() : PlaceholderWindow(UIWindowType::Popup2) {}
    Panel_OnlineOver(const Panel_OnlineOver& other) = default;
};
