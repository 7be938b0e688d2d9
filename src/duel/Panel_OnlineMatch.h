#pragma once
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

class OnlineMatch_Rand;
class OnlineMatch_CreateRoom;
class OnlineMatch_JoinRoom;

// The full-screen matchmaking window: three panels, one per room kind, of which only the one of the kind
// stored in PMRumoMgr::CreateRoomType (read at every step) is active and driven. Pre-loaded at start-up and
// kept; every showing restarts that panel's matchmaking.
class Panel_OnlineMatch : public BaseWindow {
    UI_WINDOW(Panel_OnlineMatch)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Room/Panel_OnlineMatch")
public:
    Panel_OnlineMatch() { WantUpdate(); }
    Panel_OnlineMatch(const Panel_OnlineMatch& other) : BaseWindow(other) { WantUpdate(); }

    eng::Handle<OnlineMatch_Rand> matchRanObj;
    eng::Handle<OnlineMatch_CreateRoom> matchCreateObj;
    eng::Handle<OnlineMatch_JoinRoom> matchJoinObj;

    // The panel of the current room kind, or null for a kind outside 0 to 2.
    OnlineMatch_Rand* Current() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const UIWindowContextDataPtr& hideData) override;
    void OnUpdate() override;
    void OnClickCollider(eng::Node* clicked) override;
    // The back key cancels the search or the room as its cancel button does, while that button shows.
    void OnAndroidBackDown() override { PressButton("btn_canel"); }
};
