#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the debug panel until it is built: its layer and template path only.
class Pane_GM : public PlaceholderWindow {
    UI_WINDOW(Pane_GM)
    UI_RES_PATH("UITemplates/Pane_GM/Pane_GM")
public:
    Pane_GM() : PlaceholderWindow(UIWindowType::Normal) {}
    Pane_GM(const Pane_GM& other) = default;
};
