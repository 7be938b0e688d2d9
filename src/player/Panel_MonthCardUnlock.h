#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the month-card window until it is built: its layer and template path only.
class Panel_MonthCardUnlock : public PlaceholderWindow {
    UI_WINDOW(Panel_MonthCardUnlock)
    UI_RES_PATH("UITemplates/Panel_MonthCardUnlock/Panel_MonthCardUnlock")
public:
    Panel_MonthCardUnlock() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_MonthCardUnlock(const Panel_MonthCardUnlock& other) = default;
};
