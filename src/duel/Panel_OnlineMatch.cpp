/*
 * Drives three matchmaking panels by passing the window's life cycle, frame updates and clicks on
 * to one of them. Each hook asks Current again instead of keeping a pointer, so the room kind must
 * be stored before the window shows and stay unchanged until it hides. Otherwise OnBeforeHide
 * would switch off a different panel from the one OnBeforeShow switched on.
 */
#include "duel/Panel_OnlineMatch.h"

#include "duel/OnlineMatch_CreateRoom.h"
#include "duel/OnlineMatch_JoinRoom.h"
#include "duel/OnlineMatch_Rand.h"
#include "duel/PMRumoMgr.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"

void Panel_OnlineMatch::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

OnlineMatch_Rand* Panel_OnlineMatch::Current() const {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m) return nullptr;
    switch (m->CreateRoomType()) {
        case ZelmorCreateRoomType::Rand:
            return matchRanObj.Get();
        case ZelmorCreateRoomType::CreateRoom:
            return matchCreateObj.Get();
        case ZelmorCreateRoomType::JoinRoom:
            return matchJoinObj.Get();
    }
    return nullptr;
}

void Panel_OnlineMatch::OnInit() {
    eng::Node* root = GetNode();
    matchRanObj = Finder::Bind<OnlineMatch_Rand>(root, "matchRanObj");
    matchCreateObj = Finder::Bind<OnlineMatch_CreateRoom>(root, "matchCreateObj");
    matchJoinObj = Finder::Bind<OnlineMatch_JoinRoom>(root, "matchJoinObj");
    // All three are set up once, whatever the kind, and left inactive, so that OnBeforeShow has
    // just one to switch on. A panel that was not found is skipped.
    for (OnlineMatch_Rand* panel : {matchRanObj.Get(), static_cast<OnlineMatch_Rand*>(matchJoinObj.Get()),
                                    static_cast<OnlineMatch_Rand*>(matchCreateObj.Get())}) {
        if (!panel) continue;
        panel->OnInit();
        panel->GetNode()->SetActive(false);
    }
}

void Panel_OnlineMatch::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    OnlineMatch_Rand* panel = Current();
    if (!panel) return;
    panel->OnBeforeShow(showData);
    panel->GetNode()->SetActive(true);
}

void Panel_OnlineMatch::OnAfterShow(const UIWindowContextDataPtr& showData) {
    if (OnlineMatch_Rand* panel = Current()) panel->OnAfterShow(showData);
}

void Panel_OnlineMatch::OnBeforeHide(const UIWindowContextDataPtr& hideData) {
    OnlineMatch_Rand* panel = Current();
    if (!panel) return;
    // The panel gets its hide call while its node is still active; the node goes off afterwards.
    panel->OnBeforeHide(hideData);
    panel->GetNode()->SetActive(false);
}

void Panel_OnlineMatch::OnUpdate() {
    // Updates are requested from construction on, so they may also come while the window is
    // hidden.
    if (!IsShown()) return;
    if (OnlineMatch_Rand* panel = Current()) panel->FrameStep();
}

void Panel_OnlineMatch::OnClickCollider(eng::Node* clicked) {
    OnlineMatch_Rand* panel = Current();
    if (panel && clicked && panel->GetNode()->ActiveInHierarchy()) panel->OnClickButton(clicked->GetName());
}
