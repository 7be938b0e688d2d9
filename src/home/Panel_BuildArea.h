#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the building window until it is built: its layer and template path only.
class Panel_BuildArea : public PlaceholderWindow {
    UI_WINDOW(Panel_BuildArea)
    UI_RES_PATH("UITemplates/Panel_BuildArea/Panel_BuildArea")
public:
    Panel_BuildArea() : PlaceholderWindow(UIWindowType::Normal) {}
    Panel_BuildArea(const Panel_BuildArea& other) = default;
};
