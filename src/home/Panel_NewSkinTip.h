#pragma once
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"
#include "ui/IUIManagerExtension.h"

namespace eng {
class Button;
class Node;
}  // namespace eng
namespace cfg {
class LB_GameSettingConfig;
class LB_SkinPackConfig;
class SkinPack;
}  // namespace cfg
class GImage_SizeAdaptive;

// Presents the skin pack the game settings name (SkinTip) with a button that equips it. Queued once at home
// when the start-up finds the player owned some pack but not that one; the queue goes on once it hides.
class Panel_NewSkinTip : public BaseWindow, public IUIManagerExtension {
    UI_WINDOW(Panel_NewSkinTip)
    UI_RES_PATH("UITemplates/Skin/Panel_NewSkinTip")
public:
    static constexpr float kTweenTime = 0.4f;

    Panel_NewSkinTip() = default;
    Panel_NewSkinTip(const Panel_NewSkinTip& other) : BaseWindow(other) {}

    const UIWindowClass& type() const override { return GetWindowClass(); }

    eng::Handle<eng::Node> panel;
    eng::Handle<GImage_SizeAdaptive> img_NewSkin;
    eng::Handle<eng::Button> btn_Close, btn_CloseBg, btn_Ok, btn_Equip;
    const cfg::LB_GameSettingConfig* lb_GameSettingConfig = nullptr;
    const cfg::LB_SkinPackConfig* lb_SkinPackConfig = nullptr;

    // The pack the tip presents; null when the settings name none of the table.
    const cfg::SkinPack* TipPack() const;
    void OnClickBtn_Equip();
    // Binds the parts by object name.
    void Find();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnAndroidBackDown() override { Close(); }

private:
    void Close();
    bool closing_ = false;
};
