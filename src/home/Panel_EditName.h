#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the name editor until it is built: its layer and template path only.
class Panel_EditName : public PlaceholderWindow {
    UI_WINDOW(Panel_EditName)
    UI_RES_PATH("UITemplates/Panel_EditName/Panel_EditName")
public:
    Panel_EditName() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_EditName(const Panel_EditName& other) = default;
};
