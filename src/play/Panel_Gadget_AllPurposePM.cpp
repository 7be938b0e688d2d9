/*
 * Forwards one drag session of the reader G_ScreenDragInput to callbacks the gadget sets
 * beforehand. OnInit wires the reader once, and its lambdas read the callback members when they
 * fire, so SetCallback may come later or be called again. A tap, the end of a drag or the close
 * button ends the session through Hide.
 */
#include "play/Panel_Gadget_AllPurposePM.h"

#include "engine/scene/Node.h"
#include "play/G_ScreenDragInput.h"

void Panel_Gadget_AllPurposePM::SetCallback(std::function<void(eng::Vec2)> click, std::function<void(DragStep)> drag,
                                            std::function<void(eng::Vec2)> startDrag,
                                            std::function<void(eng::Vec2)> endDrag, std::function<void()> cancel) {
    onClick_Panel_Gadget_AllPurposePM = std::move(click);
    onDrag_Panel_Gadget_AllPurposePM = std::move(drag);
    onStartDrag_Panel_Gadget_AllPurposePM = std::move(startDrag);
    onEndDrag_Panel_Gadget_AllPurposePM = std::move(endDrag);
    onCancel_Panel_Gadget_AllPurposePM = std::move(cancel);
}

void Panel_Gadget_AllPurposePM::OnInit() {
    Panel_GadgetOverlay::OnInit();
    G_ScreenDragInput* input = GetNode()->GetComponentInChildren<G_ScreenDragInput>(true);
    screenDragInput = eng::Handle<G_ScreenDragInput>(input);
    // A template without a reader still opens, but then just the close button can end it.
    if (!input) return;
    input->SetEnable();
    if (UIManager* ui = UIManager::InstanceNotAutoCreate()) input->SetData(ui->uiCamera());
    // Without a UI camera from the manager, the reader gets this panel's node instead.
    if (!input->uiCamera) input->SetData(GetNode());
    input->onClick = [this](eng::Vec2 p) {
        // A second tap during closing is dropped, so the click is not reported twice.
        if (IsClosing()) return;
        if (onClick_Panel_Gadget_AllPurposePM) onClick_Panel_Gadget_AllPurposePM(p);
        Hide(false);
    };
    input->onStartDrag = [this](eng::Vec2 p) {
        if (onStartDrag_Panel_Gadget_AllPurposePM) onStartDrag_Panel_Gadget_AllPurposePM(p);
    };
    input->onDrag = [this](DragStep step) {
        if (onDrag_Panel_Gadget_AllPurposePM) onDrag_Panel_Gadget_AllPurposePM(step);
    };
    input->onEndDrag = [this](eng::Vec2 p) {
        if (IsClosing()) return;
        if (onEndDrag_Panel_Gadget_AllPurposePM) onEndDrag_Panel_Gadget_AllPurposePM(p);
        Hide(false);
    };
}

void Panel_Gadget_AllPurposePM::OnAfterShow(const UIWindowContextDataPtr&) {
    PlaceMask();
    PlaceGadgetMarker();
}

void Panel_Gadget_AllPurposePM::OnCloseButton() {
    if (onCancel_Panel_Gadget_AllPurposePM) onCancel_Panel_Gadget_AllPurposePM();
    Hide(false);
}
