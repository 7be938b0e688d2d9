#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the leaderboard window until it is built: its layer and template path only.
class Panel_Rank : public PlaceholderWindow {
    UI_WINDOW(Panel_Rank)
    UI_RES_PATH("UITemplates/Panel_Rank/Panel_Rank")
public:
    Panel_Rank() : PlaceholderWindow(UIWindowType::Normal) {}
    Panel_Rank(const Panel_Rank& other) = default;
};
