#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the high-level piece offer until it is built: its layer and template path only.
class Panel_PMMergeTip : public PlaceholderWindow {
    UI_WINDOW(Panel_PMMergeTip)
    UI_RES_PATH("UITemplates/Panel_PMMergeTip/Panel_PMMergeTip")
public:
    Panel_PMMergeTip() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_PMMergeTip(const Panel_PMMergeTip& other) = default;
};
