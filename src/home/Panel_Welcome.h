#pragma once
#include "ui/BaseWindow.h"

// The home window as far as the classic game needs it: its start button opens a classic game. The rest
// of the home screen (shop, buildings) is not built yet; its placeholder carries the balance counters.
class Panel_Welcome : public BaseWindow {
    UI_WINDOW(Panel_Welcome)
    UI_RES_PATH("UITemplates/Welcome/Panel_Welcome")
public:
    Panel_Welcome() = default;
    Panel_Welcome(const Panel_Welcome& other) = default;

    // What the start button does: a classic game (a snapshot without pieces is cleaned first).
    void StartClassicGame();
    // From now on a classic game left for home shows this window. Harmless to call again.
    static void ListenForExitToHome();

protected:
    void OnInitProperty(UIWindowProperty& property) override { property.windowType = UIWindowType::Normal; }
    void OnInit() override;
    void OnClickCollider(eng::Node* clicked) override;
};
