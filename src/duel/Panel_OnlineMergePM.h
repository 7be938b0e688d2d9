#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the duel's top-piece time window until it is built: its layer and template path only.
class Panel_OnlineMergePM : public PlaceholderWindow {
    UI_WINDOW(Panel_OnlineMergePM)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Over/Panel_OnlineMergePM")
public:
    Panel_OnlineMergePM() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_OnlineMergePM(const Panel_OnlineMergePM& other) = default;
};
