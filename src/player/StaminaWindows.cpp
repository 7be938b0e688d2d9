/*
 * Three windows: one grants a stamina unit for a watched video, one charges a unit for quitting or
 * restarting and tells the caller whether it was paid, and one tells the player that stars are
 * short and leads on through the home hooks. Clicks are told apart by node name, so renaming a
 * node in the layout disconnects its button. Callbacks that arrive later, from an ad or a closing
 * animation, hold the window by handle and test it first.
 */
#include <string>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_StaminBuy.h"
#include "player/Panel_StaminLose.h"
#include "player/Panel_StarNotEnough.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerServiceHooks.h"
#include "player/StaminaMgr.h"
#include "ui/LocalizationMgr.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"

Panel_StaminBuy::Panel_StaminBuy(const Panel_StaminBuy& o) : BaseWindow(o) { eng::CopyFields(*this, o); }

void Panel_StaminBuy::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_StaminBuy::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_StaminBuy::OnBeforeShow(const UIWindowContextDataPtr&) {
    // The refill is offered for a video only.
    if (btn_Adbuy) btn_Adbuy->GetNode()->SetActive(true);
    if (btn_Goldbuy) btn_Goldbuy->GetNode()->SetActive(false);
    if (tra_animation)
        UIAnimationHelper::UIScaleAnimation_Open(tra_animation.Get(), nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    // Fills in the countdown at once instead of leaving the text of an earlier show until the next
    // update.
    OnUpdate();
}

void Panel_StaminBuy::OnUpdate() {
    if (!txt_TimeRemain) return;
    if (StaminaMgr* stamina = StaminaMgr::Instance()) txt_TimeRemain->SetText(stamina->staminaRecoverTime());
}

void Panel_StaminBuy::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Adbuy")
        WatchVideo();
    else if (name == "btn_Close")
        Close();
}

void Panel_StaminBuy::WatchVideo() {
    // Without a ready video the player gets a notice, the window stays open and no ad is
    // requested.
    if (!PlayerServiceHooks::CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    // The window can be hidden or destroyed while the ad plays, so the callback gets a handle
    // rather than this.
    eng::Handle<Panel_StaminBuy> self(this);
    PlayerServiceHooks::ShowRewardAd(
        [self](bool earned) {
            if (!earned) return;
            // Granted before the window is looked at and independent of it: a player who earned
            // the reward gets the unit even if the window is gone.
            if (StaminaMgr* stamina = StaminaMgr::Instance()) stamina->AddStamina(1);
            // Skips a window that was already hidden before the ad answered.
            if (self && self->IsShown()) self->Hide(false);
        },
        kAdPlacement);
}

void Panel_StaminBuy::Close() {
    // With no node to animate, no animation would ever call back, so the window hides directly.
    if (!tra_animation) {
        Hide(false);
        return;
    }
    eng::Handle<Panel_StaminBuy> self(this);
    // The actual Hide waits for the end of the shrinking animation; hiding first would cut it off.
    UIAnimationHelper::UIScaleAnimation_Hide(
        tra_animation.Get(),
        [self] {
            if (self) self->Hide(false);
        },
        UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

Panel_StaminLose::Panel_StaminLose(const Panel_StaminLose& o) : BaseWindow(o) { eng::CopyFields(*this, o); }

void Panel_StaminLose::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_StaminLose::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_StaminLose::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // A callback of an earlier show must not answer this one.
    onExit = nullptr;
    // Only the presence of data counts, not its content: something passed means quitting, null
    // means restarting. Exit picks its event name by the same flag. Since onExit was just cleared,
    // a caller has to assign it after this method has run.
    isQuit_ = showData != nullptr;
    if (txt_ExitBtn) txt_ExitBtn->SetText(LocalizationMgr::GetString(isQuit_ ? "Quit" : "Restart"));
}

// The two close buttons charge nothing and do not call onExit; Exit alone does both.
void Panel_StaminLose::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Exit")
        Exit();
    else if (name == "closeBtn" || name == "btn_Close2")
        Hide(false);
}

void Panel_StaminLose::Exit() {
    StaminaMgr* stamina = StaminaMgr::Instance();
    // False when the manager is absent or no unit is left. The window hides either way, and the
    // callback decides what an unpaid exit means.
    bool ok = stamina && stamina->SubStamina(1);
    int level = GlobalDataManager::Instance() ? GlobalDataManager::Instance()->curCheckPoint : 0;
    PlayerServiceHooks::SendEvent(isQuit_ ? "s_GameQuit" : "s_Replay", {{"level", std::to_string(level)}});
    // Taken before the hide: the caller's answer may show this window again with a new callback.
    auto callback = std::exchange(onExit, nullptr);
    Hide(false);
    if (callback) callback(ok);
}

Panel_StarNotEnough::Panel_StarNotEnough(const Panel_StarNotEnough& o) : BaseWindow(o) { eng::CopyFields(*this, o); }

void Panel_StarNotEnough::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_StarNotEnough::OnInitProperty(UIWindowProperty& property) {
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_StarNotEnough::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // Here too only the presence of data matters: with data the title invites to earn stars,
    // without it the title says they are short.
    if (titleTxt) titleTxt->SetText(LocalizationMgr::GetString(showData ? "earn stars" : "Not enough stars"));
}

void Panel_StarNotEnough::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "closeBtn") {
        Hide(false);
        // Left set: the building window clears its own action when it hides.
        PlayerHomeHooks::onHideCallDaily();
    } else if (name == "continueBtn") {
        // Continuing goes straight to the start hook and skips onHideCallDaily, which belongs to
        // the close button alone.
        PlayerHomeHooks::clickStart();
        Hide(false);
    }
}
