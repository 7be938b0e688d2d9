/*
 * Drives a popup that either scales away or gives up the running duel. Clicks are told apart by
 * node name: the back, close and continue nodes go to HideWitehAni, the home button to a message
 * box whose callback runs GameGiveUp. Callbacks that run later hold a handle to the popup and do
 * nothing once it is gone.
 */
#include "duel/Panel_PauseOnline.h"

#include "duel/PMRumoMgr.h"
#include "duel/Panel_MainGameOnline.h"
#include "engine/scene/Node.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/PlumoraEvent.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_PauseOnline::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PauseOnline::OnBeforeShow(const UIWindowContextDataPtr&) {
    if (safearea)
        UIAnimationHelper::UIScaleAnimation_Open(safearea.Get(), {}, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
}

void Panel_PauseOnline::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_GrayBack" || name == "btn_close" || name == "btn_con")
        HideWitehAni();
    else if (name == "btn_Home")
        OnClickBtn_Home();
}

// Hide runs as the end callback of the closing animation, so the popup stays shown until the
// scaling is done. Without a safearea there is nothing to animate and it hides at once.
void Panel_PauseOnline::HideWitehAni() {
    eng::Handle<Panel_PauseOnline> self(this);
    auto hide = [self] {
        if (self) self->Hide(false);
    };
    if (!safearea) {
        hide();
        return;
    }
    UIAnimationHelper::UIScaleAnimation_Hide(safearea.Get(), hide, UIAnimationHelper::kCloseTime,
                                             UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

void Panel_PauseOnline::OnClickBtn_Home() {
    eng::Handle<Panel_PauseOnline> self(this);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString("Are you sure you want to leave the game? This will result in an immediate loss."),
        [self] {
            if (self) self->GameGiveUp();
        },
        true);
}

void Panel_PauseOnline::GameGiveUp() {
    BaseUIManagerCore* ui = Manager();
    auto* duel = ui->GetWindow<Panel_MainGameOnline>();
    // The duel given up is the duel window's.
    PMRumoMgr* m = duel ? duel->Duel() : nullptr;
    // With no duel window, or none holding a duel, there is nothing to lose: no result is sent and
    // just the popup closes.
    if (!m) {
        Hide(false);
        return;
    }
    // Read while still `playing`: a random match posts the loss, kept for a resend when the post fails, and
    // the boards reload.
    ZelmorRankHelper::SendPvpResult2Server(true, false, m->ResultInputs());
    // The game time is read before Surrender changes the duel's state.
    PlumoraEvent::PlayerSurrender_Time(m->GameTime());
    m->Surrender();
    // Asked after Surrender, so a window already hidden by then is not hidden a second time.
    if (duel->IsShown()) duel->Hide(false);
    if (PMRumoMgr::showWelcomeWindow) PMRumoMgr::showWelcomeWindow();
    Hide(false);
}
