/*
 * Keeps the answer in isUse, which is reset on show, set by the button that closes the window and
 * reported from the hide hook.
 */
#include "play/Panel_Gadget_Shake.h"

#include "engine/scene/Node.h"

void Panel_Gadget_Shake::OnInit() {
    Panel_GadgetOverlay::OnInit();
    btn_UseShake = eng::Handle<eng::Node>(GetNode()->DeepFind("btn_UseShake"));
}

void Panel_Gadget_Shake::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_UseShake") {
        isUse = true;
        Hide(false);
        return;
    }
    Panel_GadgetOverlay::OnClickCollider(clicked);
}

void Panel_Gadget_Shake::OnCloseButton() {
    isUse = false;
    Hide(false);
}

void Panel_Gadget_Shake::OnOverlayShow() {
    isUse = false;
    PlaceGadgetMarker();
}

void Panel_Gadget_Shake::OnOverlayHide() {
    // Called through a copy, so the callback may replace or clear the member while it runs.
    auto callback = onClick_Panel_Gadget_Shake;
    if (callback) callback(isUse);
}
