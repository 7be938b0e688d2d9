#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "play/GadgetSetData.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

// What the four gadget overlays share: the close button, the opening over the play area (`mask`) and the
// marker on the gadget's button (`mask_GadgetPos`), placed from the gadget's GadgetSetData. While an
// overlay is open the box's own drag input is off, so a tap meant for the overlay never drops a piece.
class Panel_GadgetOverlay : public BaseWindow {
public:
    eng::Handle<eng::Node> btn_Hide;
    eng::Handle<eng::Node> maskP;
    eng::Handle<eng::RectTransform> mask;
    eng::Handle<eng::Node> mask_GadgetPos;
    eng::Handle<eng::Node> masked;

    // The record of the show, or null when it brought none.
    const GadgetSetData* SetData() const { return hasSetData_ ? &setData_ : nullptr; }
    // Between the start of its hide and its next show.
    bool IsClosing() const { return closing_; }

    // Hides an overlay of class T unless it is closed or closing (a gadget's Stop from inside the
    // overlay's own close would hide it twice).
    template <class T>
    static void HideIfOpen() {
        UIManager* ui = UIManager::InstanceNotAutoCreate();
        T* w = ui ? ui->GetWindow<T>() : nullptr;
        if (w && w->IsShown() && !w->IsClosing()) ui->HideWindow<T>(false);
    }

protected:
    Panel_GadgetOverlay() = default;

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;

    // The play-area opening: size and position of maskRect.
    void PlaceMask();
    void PlaceGadgetMarker();
    virtual void OnCloseButton() { Hide(false); }
    // Hooks of the subclasses, after the shared part.
    virtual void OnOverlayShow() {}
    virtual void OnOverlayHide() {}

private:
    void SetBoxInput(bool on);

    GadgetSetData setData_;
    bool hasSetData_ = false;
    bool closing_ = false;
};
