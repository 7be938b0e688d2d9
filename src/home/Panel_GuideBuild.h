#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the building guide window until it is built: its layer and template path only.
class Panel_GuideBuild : public PlaceholderWindow {
    UI_WINDOW(Panel_GuideBuild)
    UI_RES_PATH("UITemplates/Panel_GuideBuild/Panel_GuideBuild")
public:
    Panel_GuideBuild() : PlaceholderWindow(UIWindowType::Top2) {}
    Panel_GuideBuild(const Panel_GuideBuild& other) = default;
};
