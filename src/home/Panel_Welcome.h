#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the home window until it is built: its layer and template path only.
class Panel_Welcome : public PlaceholderWindow {
    UI_WINDOW(Panel_Welcome)
    UI_RES_PATH("UITemplates/Welcome/Panel_Welcome")
public:
    Panel_Welcome() : PlaceholderWindow(UIWindowType::Normal) {}
    Panel_Welcome(const Panel_Welcome& other) = default;
};
