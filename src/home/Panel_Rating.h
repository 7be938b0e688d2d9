#pragma once
#include "ui/PlaceholderWindow.h"

// Placeholder of the rating window until it is built: its layer and template path only.
class Panel_Rating : public PlaceholderWindow {
    UI_WINDOW(Panel_Rating)
    UI_RES_PATH("UITemplates/Rating/Panel_Rating")
public:
    Panel_Rating() : PlaceholderWindow(UIWindowType::Popup, UIWindowBgMaskMode::Black) {}
    Panel_Rating(const Panel_Rating& other) = default;
};
