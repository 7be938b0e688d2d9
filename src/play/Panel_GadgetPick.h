#pragma once
#include <functional>

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Handle.h"
#include "play/Panel_GadgetOverlay.h"

class Plumora;

// The tap-to-pick overlay shape of the hammer and the super remove: a tap on a piece of the box (one
// that has a collider) picks it and closes the overlay; a tap anywhere else keeps it open. As it closes it
// hands the pick, or null, to its callback.
class Panel_GadgetPick : public Panel_GadgetOverlay, public eng::IPointerClickHandler {
public:
    // The piece picked, or null.
    Plumora* tempClickPM() const { return tempClickPM_.Get(); }
    // The piece under a canvas point in the box's physics world, or null.
    Plumora* PieceAt(eng::Vec2 point) const;

    void OnPointerClick(eng::PointerEventData& e) override;

protected:
    Panel_GadgetPick() = default;
    void OnOverlayShow() override;
    void OnOverlayHide() override;
    // The subclass's callback field.
    virtual std::function<void(Plumora*)>& PickCallback() = 0;

private:
    eng::Handle<Plumora> tempClickPM_;
};

class Panel_Gadget_Hammer : public Panel_GadgetPick {
    UI_WINDOW(Panel_Gadget_Hammer)
    UI_RES_PATH("UITemplates/MainGame/Gadget/Panel_Gadget_Hammer")
public:
    std::function<void(Plumora*)> onClickPM_Panel_Gadget_Hammer;

protected:
    std::function<void(Plumora*)>& PickCallback() override { return onClickPM_Panel_Gadget_Hammer; }
};

class Panel_Gadget_SuperRemove : public Panel_GadgetPick {
    UI_WINDOW(Panel_Gadget_SuperRemove)
    UI_RES_PATH("UITemplates/MainGame/Gadget/Panel_Gadget_SuperRemove")
public:
    std::function<void(Plumora*)> onClick_Panel_Gadget_SuperRemove;

protected:
    std::function<void(Plumora*)>& PickCallback() override { return onClick_Panel_Gadget_SuperRemove; }
};
