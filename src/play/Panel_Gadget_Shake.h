#pragma once
#include <functional>

#include "play/Panel_GadgetOverlay.h"

// The shake's confirm overlay: its shake button closes it with true, the close button with false; the
// answer goes to onClick_Panel_Gadget_Shake as it closes.
class Panel_Gadget_Shake : public Panel_GadgetOverlay {
    UI_WINDOW(Panel_Gadget_Shake)
    UI_RES_PATH("UITemplates/MainGame/Gadget/Panel_Gadget_Shake")
public:
    std::function<void(bool)> onClick_Panel_Gadget_Shake;
    eng::Handle<eng::Node> btn_UseShake;
    bool isUse = false;

protected:
    void OnInit() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnOverlayShow() override;
    void OnOverlayHide() override;
    void OnCloseButton() override;
};
