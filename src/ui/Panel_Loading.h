#pragma once
#include "ui/BaseWindow.h"

namespace eng {
class Node;
}

// The full-screen loading window shown while the game switches to a game window: topmost layer, with an
// invisible click catcher so nothing beneath takes a touch. Reached through LoadingHelper.
class Panel_Loading : public BaseWindow {
    UI_WINDOW(Panel_Loading)
    UI_RES_PATH("UITemplates/Panel_Loading/Panel_Loading")
public:
    Panel_Loading() = default;
    Panel_Loading(const Panel_Loading& other) = default;

    // The template: a dimmed screen with a swinging piece and a "Loading..." text.
    static eng::Node* BuildTemplate(eng::Node* parent);
    static void RegisterTemplate();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
};
