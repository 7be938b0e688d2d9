/*
 * Ties an overlay's life to the input of the box below it. A show stores the gadget's record,
 * switches the box input off and then calls the subclass hook; a hide marks the overlay as
 * closing, restores the input if the game is playing and calls the other hook.
 */
#include "play/Panel_GadgetOverlay.h"

#include "engine/scene/Node.h"
#include "play/CloudController.h"
#include "play/GameMediation.h"

void Panel_GadgetOverlay::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_GadgetOverlay::OnInit() {
    eng::Node* root = GetNode();
    btn_Hide = eng::Handle<eng::Node>(root->DeepFind("btn_Hide"));
    maskP = eng::Handle<eng::Node>(root->DeepFind("maskP"));
    if (eng::Node* m = root->DeepFind("mask"))
        mask = eng::Handle<eng::RectTransform>(m->GetComponent<eng::RectTransform>());
    mask_GadgetPos = eng::Handle<eng::Node>(root->DeepFind("mask_GadgetPos"));
    masked = eng::Handle<eng::Node>(root->DeepFind("masked"));
}

void Panel_GadgetOverlay::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    closing_ = false;
    const GadgetSetData* data = showData ? showData->DataAs<GadgetSetData>() : nullptr;
    hasSetData_ = data != nullptr;
    // Stored before SetBoxInput and the hook, since both read it.
    setData_ = data ? *data : GadgetSetData{};
    SetBoxInput(false);
    OnOverlayShow();
}

void Panel_GadgetOverlay::OnBeforeHide(const UIWindowContextDataPtr&) {
    // Set before the hook, whose callback may stop the gadget: HideIfOpen then sees the closing
    // overlay and does not hide it again.
    closing_ = true;
    // If play ended while the overlay was open, the box input stays off.
    SetBoxInput(GameMediation::m_GameState() == GameState::playing);
    OnOverlayHide();
}

void Panel_GadgetOverlay::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_Hide") OnCloseButton();
}

void Panel_GadgetOverlay::SetBoxInput(bool on) {
    if (!hasSetData_) return;
    // A null controller or one of another type fails the cast and is left untouched.
    auto* controller = dynamic_cast<CloudController*>(setData_.Controller());
    if (!controller) return;
    if (on)
        controller->SetEnable();
    else
        controller->SetDisable();
}

void Panel_GadgetOverlay::PlaceMask() {
    if (!hasSetData_ || !mask) return;
    const eng::Rect& r = setData_.maskRect;
    mask->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, r.width);
    mask->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, r.height);
    // The rect's x and y are used as they are, without adding half the size: {10, 20, 600, 800}
    // puts the node at (10, 20).
    mask->GetNode()->SetPosition({r.x, r.y, 0});
}

void Panel_GadgetOverlay::PlaceGadgetMarker() {
    if (!hasSetData_ || !mask_GadgetPos || !setData_.buttonTrans) return;
    mask_GadgetPos->SetPosition(setData_.buttonTrans->GetPosition());
}
