/*
 * Turns a typed, pasted or externally supplied room number into a join request and shows how it
 * goes. The buttons and the external entry meet in JoinRoomWithNumber, which checks the text,
 * locks the input and starts Join. The flag joining_ ties these steps together: Cancel and the
 * failure handlers clear it through ShowJoining, and Join tests it after its wait. A successful
 * join arrives through the base class, which calls OnTriggerMatchSuccess and later runs the
 * countdown. The failure handlers unlock the input, tell the player and leave the game.
 */
#include "duel/OnlineMatch_JoinRoom.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "app/ZelmorDebug.h"
#include "duel/MatchPlayer.h"
#include "duel/PMRumoMgr.h"
#include "duel/RoomEvent.h"
#include "duel/RumonetConnect.h"
#include "duel/TextLoading.h"
#include "engine/canvas/Clipboard.h"
#include "engine/canvas/InputField.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"

void OnlineMatch_JoinRoom::OnInit() {
    OnlineMatch_Rand::OnInit();
    eng::Node* root = GetNode();
    roomStateText = Finder::Bind<eng::Text>(root, "roomStateText");
    finLoding = Finder::Bind<TextLoading>(root, "finLoding");
    btn_exit = Finder::Bind<eng::Button>(root, "btn_exit");
    btn_join = Finder::Bind<eng::Button>(root, "btn_join");
    btn_Paste = Finder::Bind<eng::Button>(root, "btn_Paste");
    btn_inputText = Finder::Bind<eng::InputField>(root, "btn_inputText");
    ownMatch_Middle = Finder::Bind<MatchPlayer>(root, "ownMatch_Middle");
    mFindingParent = Finder::Bind<eng::Node>(root, "mFindingParent");
    // The middle card belongs to this panel alone, so the base class doesn't bind it.
    if (MatchPlayer* c = ownMatch_Middle.Get()) c->Bind();
    eng::Handle<OnlineMatch_JoinRoom> self(this);
    if (eng::InputField* field = btn_inputText.Get()) {
        field->characterLimit = kFieldLimit;
        field->onEndEdit.AddListener([self](std::string text) {
            if (self) self->OnEndEditBtn_inputText(text);
        });
    }
    subscriptions_.push_back(RoomEvent::JoinRoomFailed.Subscribe([self] {
        if (self) self->OnJoinRoomFail();
    }));
    subscriptions_.push_back(RoomEvent::OnGetZelmorRoomGUID.Subscribe([self](bool ok, const std::string& name) {
        if (self) self->OnGetZelmorRoomGUID(ok, name);
    }));
    subscriptions_.push_back(RumonetConnect::OnDisconnectedByMaxTry.Subscribe([self] {
        if (self) self->OnDisconnectedByMaxTry();
    }));
}

void OnlineMatch_JoinRoom::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    OnlineMatch_Rand::OnBeforeShow(showData);
    // Puts the panel back into the entering state, because an earlier match or join can have left
    // the buttons hidden and the field locked.
    ShowJoining(false);
    if (eng::Node* n = mFindingParent.Get()) n->SetActive(true);
}

// Nothing is entered or searched yet: EnterGame waits until a number is submitted. The base
// version is left out, as it would start the public search.
void OnlineMatch_JoinRoom::OnAfterShow(const UIWindowContextDataPtr&) {
    if (eng::InputField* field = btn_inputText.Get()) field->SetTextWithoutNotify("");
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (m) m->PlayerRoomIdentity(PvpPlayerRoomIdentity::Join);
    if (eng::RoomClient* c = m ? m->Client() : nullptr) mClientState = c->State();
    SetDebugText(txt_State, "等待输入房间号..");
    SetDebugText(txt_ClientState, MatchStateContent());
    Find();
}

void OnlineMatch_JoinRoom::Find() {
    // There is nothing to search for in this panel, so Find only places the own card in the
    // middle, with mode 2, which uses ShowDefaultPos.
    if (MatchPlayer* c = ownMatch_Middle.Get()) OwnCard(c, 2);
}

// Works on a view and shortens it from both ends, so the caller's text stays as it was. For
// example, " +0012 " becomes "+0012", then "0012", and is returned as "12".
std::optional<std::string> OnlineMatch_JoinRoom::CanonicalRoomNumber(std::string_view text) {
    // isspace needs a value in the unsigned char range; a negative char, as in the bytes of
    // non-ASCII text, would be undefined behaviour.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // One plus sign is dropped, after the blanks. "++5" and "+ 5" still fail at the digit test.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // The length is tested after trimming, so blanks don't count but leading zeros do:
    // "00000000012" has eleven digits and is refused.
    if (text.empty() || text.size() > static_cast<std::size_t>(kMaxDigits)) return std::nullopt;
    // from_chars would accept a leading minus, so this loop is what keeps negative numbers out.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Ten digits reach at most 9999999999, which fits 64 bits, so the 32-bit limit can be tested
    // on the true value: 2147483647 passes and 2147483648 doesn't.
    std::int64_t value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::to_string(value);
}

// Switches between entering and joining. While joining, the field is locked and exit and join give
// way to cancel, so the join button can't start a second request.
void OnlineMatch_JoinRoom::ShowJoining(bool isShow) {
    joining_ = isShow;
    TextLoading* loading = finLoding.Get();
    if (isShow) {
        if (loading) loading->Show(LocalizationMgr::GetString("Joining the room."));
    } else {
        if (eng::Text* t = roomStateText.Get())
            t->SetText(LocalizationMgr::GetString("Enter your friend's room number"));
        if (loading) loading->Hide();
    }
    if (eng::InputField* field = btn_inputText.Get()) field->SetInteractable(!isShow);
    if (eng::Button* b = btn_exit.Get()) b->GetNode()->SetActive(!isShow);
    if (eng::Button* b = btn_join.Get()) b->GetNode()->SetActive(!isShow);
    if (eng::Button* b = btn_canel.Get()) b->GetNode()->SetActive(isShow);
}

void OnlineMatch_JoinRoom::JoinRoomWithNumber(const std::string& roomId) {
    std::optional<std::string> number = CanonicalRoomNumber(roomId);
    if (!number) {
        ZelmorDebug::LogError("房间号不是整数");
        // The check comes before ShowJoining, so a wrong number leaves the panel in the entering
        // state with the text still there to correct.
        MessageBoxHealper::Show_OneButtonMSGBos(LocalizationMgr::GetString("Incorrect room number."), nullptr, true);
        return;
    }
    ShowJoining(true);
    Join(eng::Handle<OnlineMatch_JoinRoom>(this), *number).Forget();
}

// The number is taken by value, because the caller's string is gone by the time the task goes on
// after its wait.
eng::Task<void> OnlineMatch_JoinRoom::Join(eng::Handle<OnlineMatch_JoinRoom> self, std::string number) {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m) co_return;
    co_await m->EnterGame();
    // Cancelled or hidden while the manager got ready.
    if (!self || !self->IsActivePanel() || !self->joining_) co_return;
    m->JoinPvpRoom(number);
}

void OnlineMatch_JoinRoom::JoinRoomWithExternal(const std::string& roomId) {
    // The field shows the number that came from outside, so the player can see it and correct it
    // if the join fails.
    if (eng::InputField* field = btn_inputText.Get()) field->SetTextWithoutNotify(roomId);
    JoinRoomWithNumber(roomId);
}

void OnlineMatch_JoinRoom::OnClickJoin() {
    PlumoraEvent::Player_JoinRoomXJoinRoom();
    eng::InputField* field = btn_inputText.Get();
    // Without a field the text is empty, which CanonicalRoomNumber refuses, so the player gets the
    // message for an incorrect number.
    JoinRoomWithNumber(field ? field->GetText() : std::string());
}

void OnlineMatch_JoinRoom::OnClickPaste() {
    // The clipboard text isn't checked here; that happens when the player presses join.
    if (eng::InputField* field = btn_inputText.Get()) field->SetText(eng::Clipboard::GetText());
}

void OnlineMatch_JoinRoom::OnClickExit() {
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->BackToWelcomeWindow();
    GlobalDataManager* g = GlobalDataManager::Instance();
    // Posted without waiting: the task finishes on its own.
    (void)ZelmorRankHelper::SendZelmorPvpRecordMatchState(
        g ? g->UserID() : std::string(), g ? g->UserName().value_or("") : std::string(),
        ZelmorRankHelper::SendZelmorPvpRecordType::EndMatching, ZelmorRankHelper::SendZelmorMatchType::None);
}

void OnlineMatch_JoinRoom::OnEndEditBtn_inputText(const std::string&) { PlumoraEvent::Player_JoinRoomNumText(); }

// Cancel only stops the attempt and returns to entering, while the base version closes the window.
// Clearing joining_ first makes a Join that is still waiting end without joining.
void OnlineMatch_JoinRoom::Cancel() {
    ShowJoining(false);
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
}

void OnlineMatch_JoinRoom::OnClickButton(const std::string& name) {
    if (name == "btn_canel")
        Cancel();
    else if (name == "btn_join")
        OnClickJoin();
    else if (name == "btn_exit")
        OnClickExit();
    else if (name == "btn_Paste")
        OnClickPaste();
}

void OnlineMatch_JoinRoom::OnTriggerMatchSuccess(const eng::RoomPlayer& player) {
    if (PMRumoMgr* m = PMRumoMgr::Instance()) OnMatchSuccess(m->FetchOtherMatchData(player));
}

void OnlineMatch_JoinRoom::OnMatchSuccess(const MatchData& data) {
    if (!IsActivePanel()) return;
    PlumoraEvent::Player_JoinRoomSucc();
    // The flag is cleared directly, because ShowJoining(false) would bring the entering controls
    // back just as the match begins.
    joining_ = false;
    if (eng::Node* n = mFindingParent.Get()) n->SetActive(false);
    setAllMatchData(data);
    StartMatchFound(true);
}

// The own card moves from the middle to its place opposite the other player: the middle card hides
// while both side cards come in through Show. The entering controls go too, so nothing can be
// pressed during the countdown.
void OnlineMatch_JoinRoom::setAllMatchData(const MatchData& data) {
    OwnCard(ownMatch.Get(), 0);
    OtherCard(otherMatch.Get(), data);
    if (MatchPlayer* c = ownMatch_Middle.Get()) c->Hide();
    if (eng::Text* t = roomStateText.Get()) t->GetNode()->SetActive(false);
    for (eng::Button* b : {btn_exit.Get(), btn_join.Get(), btn_canel.Get()})
        if (b) b->GetNode()->SetActive(false);
    if (TextLoading* loading = finLoding.Get()) loading->Hide();
}

void OnlineMatch_JoinRoom::OnGetZelmorRoomGUID(bool success, const std::string&) {
    // Success needs no step here: the panel stays in the joining state until the base class
    // reports the joined room or JoinRoomFailed arrives.
    if (!IsActivePanel() || success) return;
    ShowJoining(false);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString("Network glitch, couldn't find the corresponding room."), nullptr, true);
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
    PlumoraEvent::Player_JoinRoomIncorrectTrigger();
}

void OnlineMatch_JoinRoom::OnJoinRoomFail() {
    if (!IsActivePanel()) return;
    // Finding the room and entering it can fail separately. This handles the second case and, like
    // the first, unlocks the input so that the player can try again.
    ShowJoining(false);
    MessageBoxHealper::Show_OneButtonMSGBos(LocalizationMgr::GetString("Failed to join room, please retry."), nullptr,
                                            true);
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
    PlumoraEvent::Player_JoinRoomIncorrectTrigger();
}

void OnlineMatch_JoinRoom::OnDisconnectedByMaxTry() {
    if (!IsActivePanel()) return;
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
    ZelmorDebug::LogError("OnDisconnectedByMaxTry in joinroom");
}
