#pragma once
#include "engine/core/Handle.h"
#include "ui/ChildPanelBase.h"

class GoldShower;
class StaminaShower;
class GRadioButton;
class ChildPanel_Shop_Normal;
class ChildPanel_Shop_SkinPack;
class ChildPanel_Shop_Other;

// The home window's Shop tab: the normal page, the piece-pack page and the dropper page behind three radio
// buttons of one group. Initialised and refreshed by the home window; opens on the normal page.
class ChildPanel_Shop : public ChildPanelBase {
    ENG_COMPONENT(ChildPanel_Shop)
public:
    ChildPanel_Shop() = default;
    ChildPanel_Shop(const ChildPanel_Shop& other) : ChildPanelBase(other) {}

    eng::Handle<GoldShower> goldShower;
    eng::Handle<StaminaShower> staminaShower;
    eng::Handle<GRadioButton> btn_Normal, btn_SkinPack, btn_Other;
    eng::Handle<ChildPanel_Shop_Normal> childPanel_Shop_Normal;
    eng::Handle<ChildPanel_Shop_SkinPack> childPanel_Shop_SkinPack;
    eng::Handle<ChildPanel_Shop_Other> childPanel_Shop_Other;

    void FocusPoint(int shopFocus);

protected:
    void OnInit() override;
    void OnRefresh() override;
};
