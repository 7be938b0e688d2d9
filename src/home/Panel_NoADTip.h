#pragma once
#include "ui/BaseWindow.h"

// The ad tip popup: its watch and close buttons both hide and destroy it.
class Panel_NoADTip : public BaseWindow {
    UI_WINDOW(Panel_NoADTip)
    UI_RES_PATH("UITemplates/Panel_NoADTip/Panel_NoADTip")
public:
    Panel_NoADTip() = default;
    Panel_NoADTip(const Panel_NoADTip& other) : BaseWindow(other) {}

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override { Close(); }

private:
    void Close();
};
