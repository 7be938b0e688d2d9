/*
 * Offers up to six actions that the opener supplies as callbacks, and shows an entry just when its
 * callback is set. The opener therefore clears old actions, assigns the new ones and calls
 * OnShowBtn, in that order. A click travels from OnClickCollider to Press, which stores the room
 * kind where one applies, runs the action and starts the shrink in OnHide.
 */
#include "duel/Panel_OnlineModeChoose.h"

#include "duel/PMRumoMgr.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"
#include "ui/UIAnimationHelper.h"

void Panel_OnlineModeChoose::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_OnlineModeChoose::OnInit() {
    eng::Node* root = GetNode();
    auto find = [root](const char* name) { return Finder::Bind<eng::Node>(root, name); };
    safeArea = find("safeArea");
    btn_Rand = find("btn_Rand");
    btn_createRoom = find("btn_createRoom");
    btn_findRoom = find("btn_findRoom");
    btn_continueGame = find("btn_continueGame");
    btn_restartGame = find("btn_restartGame");
    btn_PVPInstruction = find("btn_PVPInstruction");
    img_PVPInstruction = find("img_PVPInstruction");
}

// Empties all six actions, so that none from an earlier use of the chooser stays clickable. The
// nodes keep their visibility until OnShowBtn runs.
void Panel_OnlineModeChoose::ClearBtnClick() {
    onRestartClick = onContinueClick = onRanMatchClick = onCreateRoomClick = onJoinRoomClick = onPVPInstructionClick =
        nullptr;
}

void Panel_OnlineModeChoose::OnShowBtn() {
    auto show = [](const eng::Handle<eng::Node>& n, const Action& a) {
        // The cast tests whether the action holds a callable; an empty one hides its node.
        if (eng::Node* node = n.Get()) node->SetActive(static_cast<bool>(a));
    };
    show(btn_Rand, onRanMatchClick);
    show(btn_createRoom, onCreateRoomClick);
    show(btn_findRoom, onJoinRoomClick);
    show(btn_continueGame, onContinueClick);
    show(btn_restartGame, onRestartClick);
    // The instructions entry is switched through img_PVPInstruction, while Press reacts to the
    // name btn_PVPInstruction.
    show(img_PVPInstruction, onPVPInstructionClick);
}

void Panel_OnlineModeChoose::OnBeforeShow(const UIWindowContextDataPtr&) {
    if (eng::Node* panel = safeArea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(panel, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
}

void Panel_OnlineModeChoose::OnHide() {
    // The window may be gone before the shrink ends, so the completion checks a handle instead of
    // using a bare pointer. Without safeArea there is nothing to animate and the window hides at
    // once.
    eng::Handle<Panel_OnlineModeChoose> self(this);
    eng::Node* panel = safeArea.Get();
    if (!panel) return BaseWindow::Hide(false);
    UIAnimationHelper::UIScaleAnimation_Hide(
        panel,
        [self] {
            if (self) self->BaseWindow::Hide(false);
        },
        UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

void Panel_OnlineModeChoose::Press(const std::string& name) {
    PMRumoMgr* m = PMRumoMgr::Instance();
    auto run = [](const Action& a) {
        if (a) {
            Action copy = a;  // the action may reopen the chooser and replace its actions
            copy();
        }
    };
    if (name == "btn_Rand") {
        // The kind goes in before the action runs, since an action that opens the matchmaking
        // window relies on it to select the panel. Continue, restart and instructions leave the
        // stored kind alone.
        if (m) m->CreateRoomType(ZelmorCreateRoomType::Rand);
        run(onRanMatchClick);
    } else if (name == "btn_createRoom") {
        if (m) m->CreateRoomType(ZelmorCreateRoomType::CreateRoom);
        run(onCreateRoomClick);
    } else if (name == "btn_findRoom") {
        if (m) m->CreateRoomType(ZelmorCreateRoomType::JoinRoom);
        run(onJoinRoomClick);
    } else if (name == "btn_continueGame") {
        run(onContinueClick);
    } else if (name == "btn_restartGame") {
        run(onRestartClick);
    } else if (name == "btn_PVPInstruction") {
        run(onPVPInstructionClick);
    } else if (name == "btn_Close") {
        // The cross does what a tap beside the card and the back key do: only the shrink.
    } else {
        // An unknown name must not close the chooser, so it returns before the shrink below.
        return;
    }
    OnHide();
}

void Panel_OnlineModeChoose::OnClickCollider(eng::Node* clicked) {
    if (clicked) Press(clicked->GetName());
}
