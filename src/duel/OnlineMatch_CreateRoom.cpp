/*
 * Runs the host's side of a private room on top of the shared match panel. Showing the panel
 * starts Create, which waits for the manager to enter the game and then asks for the room through
 * Find. The answer comes back as a room event, which puts the number on show or, on failure, leads
 * to Cancel. The base class reports the friend's arrival through OnTriggerMatchSuccess, and its
 * countdown takes over from there. The event handlers here first check that this panel is the
 * active one.
 */
#include "duel/OnlineMatch_CreateRoom.h"

#include "app/ZelmorDebug.h"
#include "duel/DuelHome.h"
#include "duel/MatchPlayer.h"
#include "duel/PMRumoMgr.h"
#include "duel/RoomEvent.h"
#include "duel/RumonetConnect.h"
#include "duel/TextLoading.h"
#include "engine/canvas/Clipboard.h"
#include "engine/scene/Node.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"

void OnlineMatch_CreateRoom::OnInit() {
    // The base binds the cards, the cancel button and the common events, so it runs before the
    // parts of this panel are added.
    OnlineMatch_Rand::OnInit();
    eng::Node* root = GetNode();
    roomStateText = Finder::Bind<eng::Text>(root, "roomStateText");
    finLoding = Finder::Bind<TextLoading>(root, "finLoding");
    RoomNumberText = Finder::Bind<eng::Text>(root, "RoomNumberText");
    mFindingParent = Finder::Bind<eng::Node>(root, "mFindingParent");
    eng::Handle<OnlineMatch_CreateRoom> self(this);
    subscriptions_.push_back(RumonetConnect::OnDisconnectedByMaxTry.Subscribe([self] {
        if (self) self->OnDisconnectedByMaxTry();
    }));
    subscriptions_.push_back(RoomEvent::OnGetZelmorRoomID.Subscribe([self](bool ok, const std::string& id) {
        if (self) self->OnGetZelmorRoomID(ok, id);
    }));
    subscriptions_.push_back(RoomEvent::OnCreateRoomFail.Subscribe([self] {
        if (self) self->OnCreateRoomFail();
    }));
}

void OnlineMatch_CreateRoom::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    OnlineMatch_Rand::OnBeforeShow(showData);
    // A match hides both the cancel button and the finding group, so a panel that is shown again
    // has to bring them back.
    if (eng::Button* b = btn_canel.Get()) b->GetNode()->SetActive(true);
    if (eng::Node* n = mFindingParent.Get()) n->SetActive(true);
}

// The base version isn't called: it would set the Rand identity and start the public search with
// its computer opponent timer.
void OnlineMatch_CreateRoom::OnAfterShow(const UIWindowContextDataPtr&) {
    ShowCreating(true);
    setSelfMatchData();
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->PlayerRoomIdentity(PvpPlayerRoomIdentity::Create);
    // A placeholder stands in until OnGetZelmorRoomID writes the real number, so the number of an
    // earlier room doesn't stay on the label.
    if (eng::Text* t = RoomNumberText.Get()) t->SetText(LocalizationMgr::GetString("Room number") + " : ?????");
    Create(eng::Handle<OnlineMatch_CreateRoom>(this)).Forget();
}

// The task is static and holds a handle because the panel can be hidden or destroyed while
// EnterGame is awaited. In both cases it ends without asking for a room.
eng::Task<void> OnlineMatch_CreateRoom::Create(eng::Handle<OnlineMatch_CreateRoom> self) {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m) co_return;
    co_await m->EnterGame();
    if (!self || !self->IsActivePanel()) co_return;
    // The state is stored together with the text written below, so FrameStep rewrites the label
    // only once the client state differs from this one.
    if (eng::RoomClient* c = m->Client()) self->mClientState = c->State();
    self->SetDebugText(self->txt_State, "开始匹配..");
    self->SetDebugText(self->txt_ClientState, self->MatchStateContent());
    self->Find();
}

void OnlineMatch_CreateRoom::Find() {
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->CreatePvpRoom();
}

// Unlike the base version, this neither stops the match watch nor sends a match record; it only
// leaves the game and goes home.
void OnlineMatch_CreateRoom::Cancel() {
    PlumoraEvent::Player_CreateRoomCancel();
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
    DuelHome::Show();
    HideWindow();
}

void OnlineMatch_CreateRoom::OnClickButton(const std::string& name) {
    if (name == "btn_canel")
        Cancel();
    else if (name == "btn_Copy")
        OnClickCopy();
}

void OnlineMatch_CreateRoom::OnTriggerMatchSuccess(const eng::RoomPlayer& player) {
    PlumoraEvent::Player_CreateRoomPlayed();
    // The opponent is known from here on, so the player can no longer cancel during the pause and
    // the countdown.
    if (eng::Button* b = btn_canel.Get()) b->GetNode()->SetActive(false);
    if (PMRumoMgr* m = PMRumoMgr::Instance()) OnMatchSuccess(m->FetchOtherMatchData(player));
}

void OnlineMatch_CreateRoom::OnMatchSuccess(const MatchData& data) {
    if (!IsActivePanel()) return;
    if (eng::Node* n = mFindingParent.Get()) n->SetActive(false);
    setOtherMatchData(data);
    StartMatchFound(false);
}

// True starts the loading text and leaves the state label alone. False writes the invitation to
// the label and then ends the loading text.
void OnlineMatch_CreateRoom::ShowCreating(bool isShow) {
    TextLoading* loading = finLoding.Get();
    if (isShow) {
        if (loading) loading->Show(LocalizationMgr::GetString("Assigning room numbers."));
        return;
    }
    if (eng::Text* t = roomStateText.Get()) t->SetText(LocalizationMgr::GetString("Invite players to join"));
    if (loading) loading->Hide();
}

// Mode 1 places the own card through ShowRightNow, since it is on show from the start while the
// host waits. The opponent's card uses Show when the friend arrives.
void OnlineMatch_CreateRoom::setSelfMatchData() { OwnCard(ownMatch.Get(), 1); }

void OnlineMatch_CreateRoom::setOtherMatchData(const MatchData& data) { OtherCard(otherMatch.Get(), data); }

void OnlineMatch_CreateRoom::OnGetZelmorRoomID(bool success, const std::string&) {
    // Only the panel on show answers: a hidden one has no room of its own to report.
    if (!IsActivePanel()) return;
    if (!success) {
        // The player leaves the panel only when the message box is answered. The handle covers a
        // panel that has gone by then.
        eng::Handle<OnlineMatch_CreateRoom> self(this);
        MessageBoxHealper::Show_OneButtonMSGBos(
            LocalizationMgr::GetString("Current capacity is full, please try again later."),
            [self] {
                if (self) self->Cancel();
            },
            false);
        return;
    }
    PlumoraEvent::Player_CreateRoomSucc();
    PMRumoMgr* m = PMRumoMgr::Instance();
    // The number is read from the manager and not from the event argument, so the label and the
    // copy button use the same source. Without a manager the part after the colon is empty.
    if (eng::Text* t = RoomNumberText.Get())
        t->SetText(LocalizationMgr::GetString("Room number") + " : " + (m ? m->ZelmorRoomID() : std::string()));
    ShowCreating(false);
}

void OnlineMatch_CreateRoom::OnCreateRoomFail() {
    if (!IsActivePanel()) return;
    eng::Handle<OnlineMatch_CreateRoom> self(this);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString("Failed to create room, please try again later"),
        [self] {
            if (self) self->Cancel();
        },
        false);
}

void OnlineMatch_CreateRoom::OnDisconnectedByMaxTry() {
    if (!IsActivePanel()) return;
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
    ZelmorDebug::LogError("OnDisconnectedByMaxTry in joinroom");
}

void OnlineMatch_CreateRoom::OnClickCopy() {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (m && !m->ZelmorRoomID().empty()) eng::Clipboard::SetText(m->ZelmorRoomID());
    NoticeHelper::ShowNotcie(LocalizationMgr::GetString("Room number copied."), true, 3);
}
