#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the building backdrop window until it is built: its layer and template path only.
class Panel_BuildAreaBG : public PlaceholderWindow {
    UI_WINDOW(Panel_BuildAreaBG)
    UI_RES_PATH("UITemplates/Panel_BuildAreaBG/Panel_BuildAreaBG")
public:
    Panel_BuildAreaBG() : PlaceholderWindow(UIWindowType::Bottom) {}
    Panel_BuildAreaBG(const Panel_BuildAreaBG& other) = default;
};
