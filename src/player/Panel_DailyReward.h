#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the daily reward window until it is built: its layer and template path only.
class Panel_DailyReward : public PlaceholderWindow {
    UI_WINDOW(Panel_DailyReward)
    UI_RES_PATH("UITemplates/Panel_DailyReward/Panel_DailyReward")
public:
    Panel_DailyReward() : PlaceholderWindow(UIWindowType::Popup2, UIWindowBgMaskMode::Black) {}
    Panel_DailyReward(const Panel_DailyReward& other) = default;
};
