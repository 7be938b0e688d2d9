/*
 * Shows the picture of one skin pack and lets the player equip it or leave. OnInit fetches the two
 * config tables, and TipPack looks the pack up in them both for the picture and for equipping. The
 * ways out meet in Close, where closing_ lets a single closing animation run per showing.
 */
#include "home/Panel_NewSkinTip.h"

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_NewSkinTip::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_NewSkinTip::Find() {
    eng::Node* root = GetNode();
    panel = Finder::Bind<eng::Node>(root, "Panel");
    img_NewSkin = Finder::Bind<GImage_SizeAdaptive>(root, "img_NewSkin");
    btn_Close = Finder::Bind<eng::Button>(root, "btn_Close");
    btn_CloseBg = Finder::Bind<eng::Button>(root, "btn_CloseBg");
    btn_Ok = Finder::Bind<eng::Button>(root, "btn_Ok");
    btn_Equip = Finder::Bind<eng::Button>(root, "btn_Equip");
}

void Panel_NewSkinTip::OnInit() {
    Find();
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    lb_GameSettingConfig = tables.GetLB_GameSettingConfig();
    lb_SkinPackConfig = tables.GetLB_SkinPackConfig();
    eng::Handle<Panel_NewSkinTip> self(this);
    // These three buttons just close; btn_Equip, wired below, saves the pack first.
    for (const auto& button : {btn_Close, btn_CloseBg, btn_Ok})
        if (eng::Button* b = button.Get())
            b->onClick.AddListener([self] {
                if (Panel_NewSkinTip* w = self.Get()) w->Close();
            });
    if (eng::Button* b = btn_Equip.Get())
        b->onClick.AddListener([self] {
            if (Panel_NewSkinTip* w = self.Get()) w->OnClickBtn_Equip();
        });
}

// Looks up the pack by the SkinTip id on each call. A missing table gives null, so callers must
// check the result.
const cfg::SkinPack* Panel_NewSkinTip::TipPack() const {
    if (!lb_GameSettingConfig || !lb_SkinPackConfig) return nullptr;
    return lb_SkinPackConfig->GetOrDefault(lb_GameSettingConfig->SkinTip());
}

void Panel_NewSkinTip::OnBeforeShow(const UIWindowContextDataPtr&) {
    // Hiding keeps this object, so the flag from the last closing must be cleared, or a second
    // showing could not be closed.
    closing_ = false;
    UIAnimationHelper::UIScaleAnimation_Open(panel.Get(), nullptr, kTweenTime, UIAnimationHelper::kOpenStart,
                                             UIAnimationHelper::kOpenFinish);
}

void Panel_NewSkinTip::OnAfterShow(const UIWindowContextDataPtr&) {
    const cfg::SkinPack* pack = TipPack();
    // With no pack the window stays up with its picture untouched, and it can still be closed.
    if (!pack) {
        ZelmorDebug::LogWarning("Panel_NewSkinTip: the game settings name no skin pack");
        return;
    }
    if (GImage_SizeAdaptive* img = img_NewSkin.Get()) img->SetSprite(SpTools::GetSkinSprite(pack->SpriteName));
}

void Panel_NewSkinTip::OnClickBtn_Equip() {
    // Close has the same guard, but it would come too late here: a tap during the shrinking would
    // already have changed the chosen pack.
    if (closing_) return;
    if (const cfg::SkinPack* pack = TipPack()) PlayerSave_PlayerDataManager::Instance()->SetChooseSkinPack(*pack);
    Close();
}

void Panel_NewSkinTip::Close() {
    if (closing_) return;
    // Set before the animation starts, so further taps or the back key during its 0.4 seconds do
    // not start another.
    closing_ = true;
    eng::Handle<Panel_NewSkinTip> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        panel.Get(),
        [self] {
            if (Panel_NewSkinTip* w = self.Get())
                if (BaseUIManagerCore* ui = w->Manager()) ui->HideWindow<Panel_NewSkinTip>();
        },
        kTweenTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

// Runs the hide callback after hiding, not when Close begins, so whoever waits for it is not
// called during the shrinking.
void Panel_NewSkinTip::OnAfterHide(const UIWindowContextDataPtr&) { CallOnHide(); }
