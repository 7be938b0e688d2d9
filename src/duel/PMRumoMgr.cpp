/*
 * Turns the player's matchmaking requests into calls on the room client, and the client's
 * callbacks into match states, record posts and events for the rest of the game. Random search,
 * room creation and joining by number meet in OnConnectedToMaster, which decides from the state
 * and room kind in match_ what to ask the service for. OnJoinedRoom and OnPlayerEnteredRoom then
 * pair the two players, and OnEvent takes the loading and start notices of the handshake.
 * EnterGame comes before a request, because it marks the match as wanted; LeaveGame and
 * OnDisconnected stop the clock, the load and the pending claim.
 */
#include "duel/PMRumoMgr.h"

#include <cmath>

#include "app/ResourceManager.h"
#include "config/ConfigController.h"
#include "duel/AIGameEvent.h"
#include "duel/CountDownPanelHelper.h"
#include "duel/PlayerMatchDataExtensions.h"
#include "duel/RoomEvent.h"
#include "duel/RumonetConnect.h"
#include "duel/ShowBoxModel.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/RankManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/PlumoraEvent.h"
#include "ui/LoadingHelper.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/UIManager.h"
#include "ui/WaitingHelper.h"

namespace {

using Rank = ZelmorRankHelper;
using RecordType = ZelmorRankHelper::SendZelmorPvpRecordType;
using MatchType = ZelmorRankHelper::SendZelmorMatchType;

// Both texts are handed to LocalizationMgr::GetString as they stand, so rewording one here also
// changes what is looked up there.
constexpr const char* kBusyText = "Server is busy, please try again later.";
constexpr const char* kReconnectFailedText = "Network reconnect failed, click to return to the homepage.";

// Records and room-number releases are fire and forget: the task finishes on its own.
void Fire(eng::Task<bool> task) { (void)task; }

}  // namespace

// Used for log lines. The switch has no default, so a compiler can warn when a new state lacks a
// name; a value outside the enum ends at the "?" below.
const char* ZelmorPvpStateName(ZelmorPvpState state) {
    switch (state) {
        case ZelmorPvpState::None:
            return "None";
        case ZelmorPvpState::WantMatch:
            return "WantMatch";
        case ZelmorPvpState::CanelMatch:
            return "CanelMatch";
        case ZelmorPvpState::AlreadyMatch:
            return "AlreadyMatch";
        case ZelmorPvpState::Gaming:
            return "Gaming";
        case ZelmorPvpState::Over:
            return "Over";
    }
    return "?";
}

PMRumoMgr::PMRumoMgr() { WantUpdate(); }
// Only the base is copied. The members start from their own defaults, so a copy has no client and
// no running match, and it must ask for updates itself because the default constructor does not
// run.
PMRumoMgr::PMRumoMgr(const PMRumoMgr& other) : RumonetSingleton(other) { WantUpdate(); }
PMRumoMgr::~PMRumoMgr() {
    // The client goes with the manager; stop its callbacks first.
    SetRoomClient(nullptr);
}

// A client installed earlier through UseRoomClient is kept; the standard one is made only when
// there is none.
void PMRumoMgr::OnInit() {
    if (!Client()) UseRoomClient(DuelConnection::MakeClient());
}

// Looks the manager up without creating it, so asking about frame timing never brings the online
// duel to life. No manager means false.
bool PMRumoMgr::KeepsRealTime() {
    PMRumoMgr* m = InstanceNotAutoCreate();
    return m && m->link_.Live();
}

// The order matters: callbacks are detached from the old client before link_ takes the new one,
// and the new client is registered only once link_ owns it.
void PMRumoMgr::UseRoomClient(std::unique_ptr<eng::RoomClient> client) {
    SetRoomClient(nullptr);
    link_.Use(std::move(client));
    SetRoomClient(link_.Client());
}

// The getters and setters for both states switch on detached_ alike. They must stay in step, or a
// detached manager would write one copy and read the other.
GameOnlineState PMRumoMgr::OnlineState() const {
    return detached_ ? detachedOnline_ : GameMediation::m_GameOnlineState();
}
void PMRumoMgr::SetOnlineState(GameOnlineState state) {
    if (detached_)
        detachedOnline_ = state;
    else
        GameMediation::m_GameOnlineState(state);
}
GameState PMRumoMgr::PlayState() const { return detached_ ? detachedPlay_ : GameMediation::m_GameState(); }
void PMRumoMgr::SetPlayState(GameState state) {
    if (detached_)
        detachedPlay_ = state;
    else
        GameMediation::m_GameState(state);
}

std::string PMRumoMgr::UserID() {
    auto* g = GlobalDataManager::Instance();
    return g ? g->UserID() : std::string();
}
// Empty both when there is no GlobalDataManager and when no name is set; SetPlayerCustomProps then
// publishes nothing.
std::string PMRumoMgr::UserName() {
    auto* g = GlobalDataManager::Instance();
    return g ? g->UserName().value_or("") : std::string();
}

eng::Task<void> PMRumoMgr::EnterGame() {
    match_.WantMatch();
    // A new search starts with the whole reconnect allowance.
    link_.RestoreReconnects();
    // Makes the rig and the client settings a one-time step per entry: a second EnterGame skips it
    // until LeaveGame clears the flag and destroys the rig.
    if (!initRumonetView) {
        initRumonetView = true;
        // The rig that will hold the mirrored box; its template comes with the mirror.
        eng::Node* rig = nullptr;
        if (auto t = ResourceManager::BuiltInResources().Load<eng::TemplateAsset>(kShowBoxCamera))
            rig = t->Instantiate(GetNode());
        // A template that cannot be loaded or instantiated is replaced by a bare node, so the code
        // below can rely on a rig being there.
        if (!rig) rig = eng::Node::Create("ShowBoxCamera", GetNode());
        eng::Vec3 p = rig->GetLocalPosition();
        // The shift is relative, so an offset set in the template survives: a rig at (5, 0, 0)
        // ends at (-95, -100, -100).
        rig->SetLocalPosition({p.x - 100, p.y - 100, p.z - 100});
        boxViewRootObj = eng::Handle<eng::Node>(rig);
        if (Client()) {
            Client()->SetAutoSyncScene(true);
            Client()->SetSerializationRate(3);
            eng::Log::Info(eng::Format("SendRate：{0}", Client()->SendRate()));
            eng::Log::Info(eng::Format("SerializationRate：{0}", Client()->SerializationRate()));
        }
    }
    co_return;
}

// Publishes the profile the opponent later reads through FetchOtherMatchData. Without a client or
// a user name nothing is sent. Missing save data gives no skins, no gadgets, and 0 for both match
// count and rate; a missing rank manager gives -1 as the rank.
void PMRumoMgr::SetPlayerCustomProps() {
    if (!Client()) return;
    std::string name = UserName();
    if (name.empty()) return;
    Client()->SetNickname(name);
    auto* g = GlobalDataManager::Instance();
    auto* pd = PlayerSave_PlayerDataManager::Instance();
    std::map<cfg::SkinType, PlumoraSkinSave> skins;
    std::vector<int> gadgets;
    int count = 0;
    float rate = 0;
    if (pd) {
        // Groups without a chosen skin are left out of the map, and if two groups share a SkinType
        // the later one wins.
        for (auto& group : pd->GetAllSkinSaveData())
            if (group.PlumoraSkinDatas_Choose) skins[group.SkinType] = *group.PlumoraSkinDatas_Choose;
        gadgets = pd->GetEquipGadget(true);
        count = pd->matchCount();
        rate = pd->matchRate();
    }
    RankManager* ranks = RankManager::InstanceNotAutoCreate();
    PlayerMatchDataExtensions::setMatchData(*Client(), UserID(), g ? GlobalDataManager::CountryLanguage() : "", count,
                                            rate, skins, gadgets, ranks ? ranks->GetNowSeasonRankWeek_Integral() : -1);
}

// Starts a random search from whatever state the client is in. A ready client asks for a room at
// once, a disconnected one connects first, and one in between is left alone because its callback
// carries the search on.
void PMRumoMgr::SearchPvp() {
    match_.SearchesRestart();
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::Matching, MatchType::Rand));
    SetPlayerCustomProps();
    if (!Client()) return;
    auto state = Client()->State();
    if (Client()->IsConnectedAndReady()) {
        if (Client()->InRoom()) {
            eng::Log::Info("SearchPvp:already in room just leave room");
            // No new room is asked for here. The search goes on only when OnConnectedToMaster runs
            // while the state is still WantMatch.
            Client()->LeaveRoom(true);
        } else if (!JoinOrCreateRoom()) {
            ShowBusyMessage();
        }
        eng::Log::Info("SearchPvp:IsConnectedAndReady and join or create room");
    } else if (state != eng::RoomClientState::Disconnected) {
        eng::Log::Info(eng::Format(
            "SearchPvp:connected some server and disconnecting some server,just wait call back,clientState{0}",
            Client()->StateName()));
    } else {
        eng::Log::Info(eng::Format("SearchPvp:try connected to master,clientstate is{0}", Client()->StateName()));
        ConnectedToMaster();
    }
}

// Neither the match state nor the room kind is set here, yet OnConnectedToMaster decides by both.
// The caller must have entered the game and chosen CreateRoom before this call.
void PMRumoMgr::CreatePvpRoom() {
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::Matching, MatchType::Create));
    SetPlayerCustomProps();
    // With the link already up no callback is due, so the handler is called by hand. Its listeners
    // therefore hear OnConnectedToMaster again without a new connection.
    if (link_.ConnectedToMaster())
        OnConnectedToMaster();
    else
        ConnectedToMaster();
}

void PMRumoMgr::JoinPvpRoom(const std::string& roomID) {
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::Matching, MatchType::Join));
    SetPlayerCustomProps();
    // Stored before the connection is looked at, because OnConnectedToMaster reads the number from
    // match_, possibly within this very call.
    match_.RoomNumber(roomID);
    if (link_.ConnectedToMaster())
        OnConnectedToMaster();
    else
        ConnectedToMaster();
}

// Tears the duel down in a fixed order. KillPvpRoom asks whether this client is the master, so it
// runs while the client is still connected. The final state is set before Disconnect, so that
// OnDisconnected finds Over or CanelMatch there instead of a match still wanted or playing.
void PMRumoMgr::LeaveGame(bool gamingAndGiveUp) {
    clock.Stop();
    verdict_.ForgetClaim();
    CancelLoad();
    KillPvpRoom();
    match_.State(gamingAndGiveUp ? ZelmorPvpState::Over : ZelmorPvpState::CanelMatch);
    match_.EnteredBy(PvpPlayerRoomIdentity::None);
    initRumonetView = false;
    // The rig is held by handle, so one that was already destroyed with its parent is simply
    // skipped.
    if (eng::Node* rig = boxViewRootObj.Get()) eng::Node::Destroy(rig);
    boxViewRootObj.Reset();
    Disconnect();
}

void PMRumoMgr::BackToWelcomeWindow() {
    if (showWelcomeWindow) return showWelcomeWindow();
    if (auto* ui = UIManager::Instance()) ui->HideAllWindow(false);
}

// Besides returning the profile it stores it in otherBoxModelData, which is where OtherMatchData
// reads it from.
MatchData PMRumoMgr::FetchOtherMatchData(const eng::RoomPlayer& p) {
    using X = PlayerMatchDataExtensions;
    MatchData d;
    d.nickName = X::GetNickName(p);
    d.matchCount = X::GetMatchCount(p);
    d.matchRate = X::GetMatchRate(p);
    d.skinData = X::GetSkinData(p);
    d.zelmorUserID = X::GetMatchZelmorUserID(p);
    d.country = X::GetMatchCountry(p);
    d.gadgetEquiped = X::GetGadgetEquiped(p);
    d.integralRank = X::GetIntegralRank(p);
    otherBoxModelData.playerMatchData = d;
    eng::Log::Info(eng::Format(
        "获取到其他玩家的匹配信息,matchCount:{0},matchRate:{1},nickName:{2},skinData:{3},zelmorUserID:{4},country:{5}",
        d.matchCount, d.matchRate, d.nickName, d.skinData.has_value() ? "True" : "False", d.zelmorUserID, d.country));
    return d;
}

// A missing rank manager and a season reply that has not come both give `missing`, so the caller
// need not tell them apart.
int PMRumoMgr::OwnSeasonRank(int missing) {
    RankManager* ranks = RankManager::InstanceNotAutoCreate();
    if (!ranks || !ranks->GetServer_SeasonNow_UserRank()) return missing;
    return ranks->GetNowSeasonRankWeek_Integral();
}

// Asks only about the network as such; the room client may still be disconnected when this is
// true.
bool PMRumoMgr::CanConnectedToAI() const { return eng::NetworkReachability::IsReachable(); }

void PMRumoMgr::Disconnect() {
    ClearData();
    if (Client()) Client()->Disconnect();
}

// Drops what belongs to the two boxes and the own listeners only. The match state, the clock, the
// load and the verdict wait are untouched, so a caller ending a duel has to deal with those
// itself, as LeaveGame does.
void PMRumoMgr::ClearData() {
    otherBoxModelData.Clear();
    ownBoxModelData.iPMLocalMethods.Reset();
    ownBoxModelData.bigPMCount = 0;
    ownBoxModelData.isReady = false;
    pMEvent.Clear();
}

// A connection that cannot even be started is treated like a lost one and goes through
// AutoReconnect.
void PMRumoMgr::ConnectedToMaster() {
    if (!link_.Connect()) AutoReconnect();
}

// True means only that the client took the request. The outcome comes later, in OnJoinedRoom or
// OnJoinRandomFailed.
bool PMRumoMgr::JoinOrCreateRoom() {
    if (!Client()) return false;
    eng::RoomOptions o;
    o.maxPlayers = MAXPLAYERS_AUTO;
    o.publishUserId = true;
    o.visible = true;
    return Client()->FindOrCreateRandomRoom(o);
}

// The room service frees a room's number with the room; the manager only forgets it.
void PMRumoMgr::KillPvpRoom() {
    // Runs only for the master in a match against a person; otherwise the stored number stays as
    // it is.
    if (!match_.AgainstPerson() || !IsMasterClient()) return;
    if (match_.RoomNumber().empty()) {
        eng::Log::Info("KillPvpRoom fail room id is null");
        return;
    }
    match_.RoomNumber({});
}

void PMRumoMgr::CheckMatchStateToContinueOrJoinRoom() {
    // The player may have cancelled while the failed join was on its way; then neither a retry nor
    // a message is due.
    if (match_.State() != ZelmorPvpState::WantMatch) return;
    // The retry is counted first, and once RetrySearch refuses, no further room is asked for. A
    // refused retry and a refused request end the same way: the counter starts afresh and the
    // player is told.
    if (!match_.RetrySearch() || !JoinOrCreateRoom()) {
        match_.SearchesRestart();
        ShowBusyMessage();
    }
}

void PMRumoMgr::NetWorkStatus() { link_.LogTraffic(); }

void PMRumoMgr::ShowBusyMessage() {
    // The message box can outlast the manager, so the callback holds a handle and does nothing
    // once the manager is gone. The other delayed callbacks in this file do the same.
    eng::Handle<PMRumoMgr> self(this);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString(kBusyText),
        [self] {
            if (PMRumoMgr* m = self.Get()) {
                // Set before Disconnect, so that OnDisconnected sees a cancelled search and not
                // one still wanted.
                m->match_.State(ZelmorPvpState::CanelMatch);
                m->BackToWelcomeWindow();
                m->Disconnect();
            }
        },
        false);
}

// Returns quietly while link_ still makes an attempt. Once it refuses, the match is over: the
// state is set first, then the player is told and OnDisconnectedByMaxTry is raised.
void PMRumoMgr::AutoReconnect() {
    if (link_.Reconnect()) return;
    match_.State(ZelmorPvpState::Over);
    eng::Handle<PMRumoMgr> self(this);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString(kReconnectFailedText),
        [self] {
            if (PMRumoMgr* m = self.Get()) m->BackToWelcomeWindow();
        },
        false);
    RumonetConnect::OnDisconnectedByMaxTry.Invoke();
}

// Clears the duel and stops its load, but does not disconnect: OnDisconnected calls it when the
// link is already gone. The player sees a countdown of 3 seconds, then a message box, and reaches
// the home window by confirming that box.
void PMRumoMgr::OnCoutDown2ForceExitGame() {
    ClearData();
    CancelLoad();
    eng::Handle<PMRumoMgr> self(this);
    CountDownPanelHelper::StartCountDown(
        LocalizationMgr::GetString("Network link error, automatically reconnecting in {0}seconds."), kCountDownSeconds,
        [self] {
            MessageBoxHealper::Show_OneButtonMSGBos(
                LocalizationMgr::GetString(kReconnectFailedText),
                [self] {
                    if (PMRumoMgr* m = self.Get()) m->BackToWelcomeWindow();
                },
                false);
        });
}

// Reached from the client's callback and directly from CreatePvpRoom and JoinPvpRoom. Only a
// wanted match leads to a room request; in other states the link is noted and the listeners are
// told, nothing more.
void PMRumoMgr::OnConnectedToMaster() {
    link_.OnConnected();
    eng::Log::Info("成功连接到Master");
    if (match_.State() == ZelmorPvpState::WantMatch) {
        switch (match_.RoomKind()) {
            case ZelmorCreateRoomType::JoinRoom:
                if (match_.RoomNumber().empty())
                    eng::Log::Error("不可能的路径 OnConnectedToMaster and join room with null id");
                else
                    JoinByNumber(match_.RoomNumber());
                break;
            case ZelmorCreateRoomType::CreateRoom: {
                eng::RoomOptions o;
                o.maxPlayers = MAXPLAYERS_AUTO;
                // Keeps the room out of random matching, so that strangers do not land in a room
                // meant for a friend with the number. JoinOrCreateRoom sets the opposite.
                o.visible = false;
                o.publishUserId = true;
                // No name is passed; it is read from the current room once the service has let the
                // creator in.
                if (!Client() || !Client()->CreateRoom(std::nullopt, o)) RoomEvent::OnCreateRoomFail.Invoke();
                break;
            }
            case ZelmorCreateRoomType::Rand:
                if (!JoinOrCreateRoom()) ShowBusyMessage();
                break;
            default:
                eng::Log::Error("impossible path: unknown room kind");
                break;
        }
    }
    RumonetConnect::OnConnectedToMaster.Invoke();
}

// The number goes to the room service, which knows the rooms and counts a client's wrong numbers.
void PMRumoMgr::JoinByNumber(const std::string& number) {
    // Cleared first, so the event below cannot carry the name of a room from an earlier number.
    match_.NumberedRoomName({});
    const bool accepted = Client() && Client()->JoinRoomByNumber(number);
    if (!accepted) eng::Log::Warning("join by number refused at once");
    // Acceptance here means only that the request went out. If the service then finds no such
    // room, OnJoinRoomFailed raises the same event with false, so listeners may hear true first
    // and false later.
    RoomEvent::OnGetZelmorRoomGUID.Invoke(accepted, match_.NumberedRoomName());
}

void PMRumoMgr::OnJoinRandomFailed(eng::RoomErrorCode code, const std::string& message) {
    RoomEvent::JoinRandomRoomFail.Invoke(message);
    eng::Log::Info(eng::Format("加入房间失败: returnCode: {0} \n message :{1}", static_cast<int>(code), message));
    CheckMatchStateToContinueOrJoinRoom();
}

void PMRumoMgr::OnCreatedRoom() {
    eng::Log::Info("OnCreatedRoom " + match_.RoomNumber());
    // Rooms made by a random search need no number to show, so they stop here.
    if (match_.RoomKind() != ZelmorCreateRoomType::CreateRoom) return;
    // The service names the room only when it lets us in, right after: the number is asked for then.
    match_.CreatedRoomWaitsForNumber(true);
    AskNumberForCreatedRoom();
}

// The room service numbers a room hidden from random matching when it lets its creator in.
void PMRumoMgr::AskNumberForCreatedRoom() {
    // Called from OnCreatedRoom and again from OnJoinedRoom. While there is no current room yet
    // the flag stays set for the next call; once the number has been read the flag is down, so the
    // listeners are told once per created room.
    if (!match_.CreatedRoomWaitsForNumber() || !Client() || !Client()->CurrentRoom()) return;
    match_.CreatedRoomWaitsForNumber(false);
    match_.NumberedRoomName(Client()->CurrentRoom()->name);
    eng::Log::Info("房主房间创建成功,当前房间号GUID是:" + match_.NumberedRoomName());
    match_.RoomNumber(Client()->CurrentRoom()->number);
    const std::string& number = match_.RoomNumber();
    eng::Log::Info("当前给朋友看的可读房间号是:" + number);
    // An empty number is reported as a failure, with the empty text passed along.
    RoomEvent::OnGetZelmorRoomID.Invoke(!number.empty(), number);
}

void PMRumoMgr::OnCreateRoomFailed(eng::RoomErrorCode code, const std::string& message) {
    eng::Log::Info(eng::Format("OnCreateRoomFailed returnCode:{0} message:{1}", static_cast<int>(code), message));
    if (match_.RoomKind() == ZelmorCreateRoomType::CreateRoom) RoomEvent::OnCreateRoomFail.Invoke();
}

void PMRumoMgr::OnJoinRoomFailed(eng::RoomErrorCode code, const std::string& message) {
    eng::Log::Info(eng::Format("OnJoinRoomFailed returnCode:{0} message:{1}", static_cast<int>(code), message));
    // Failures of other room kinds are only logged, as JoinRoomFailed and the "not found" answer
    // are meant for the join-by-number entry.
    if (match_.RoomKind() != ZelmorCreateRoomType::JoinRoom || IsMasterClient()) return;
    // A number that names no room is the "not found" of the lookup; a room that exists but refuses is a
    // failed join.
    if (code == eng::RoomErrorCode::RoomNotFound)
        RoomEvent::OnGetZelmorRoomGUID.Invoke(false, std::string());
    else
        RoomEvent::JoinRoomFailed.Invoke();
}

void PMRumoMgr::OnJoinedRoom() {
    const eng::RoomInfo* room = Client() ? Client()->CurrentRoom() : nullptr;
    if (!room) return;
    // Kept in match_ because OnLeftRoom still needs the name for its EndRoom record, when the room
    // itself may no longer be at hand.
    match_.JoinedRoomName(room->name);
    match_.SearchesRestart();
    AskNumberForCreatedRoom();
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::EndMatching, MatchType::None));
    match_.OtherLeft(false);
    const std::string& joined = match_.JoinedRoomName();
    // The two roles go different ways. The master has just opened the room and its state moves on
    // only in OnPlayerEnteredRoom. The other player finds the master inside, so the count is 2 and
    // the match is made at once.
    bool master = IsMasterClient();
    if (master) {
        Fire(Rank::SendZelmorPvpRecordRoomType(joined, UserID(), UserName(), RecordType::CreateRoom,
                                               MatchType::None));
    } else if (room->PlayerCount() == 2) {
        match_.State(ZelmorPvpState::AlreadyMatch);
        Fire(Rank::SendZelmorPvpRecordRoomType(joined, UserID(), UserName(), RecordType::JoinRoom,
                                               MatchType::None));
    } else {
        eng::Log::Error("不可能出现的情况,加入房间时,人数不是2");
    }
    RoomEvent::JoinRoomSuc.Invoke();
    eng::Log::Info(eng::Format("成功加入房间,你当前是不是房主:{0}", master ? "True" : "False"));
}

void PMRumoMgr::OnPlayerEnteredRoom(const eng::RoomPlayer& player) {
    eng::Log::Info("OtherPlayerEnter只有房主会进来");
    // A refusal by match_ is only logged: the room is still closed and the listeners still hear of
    // the player.
    if (!match_.OtherEntered())
        eng::Log::Info(eng::Format("虽然检测到其他玩家进来了,但本局游戏开不起来,当前匹配状态是:{0}",
                                   ZelmorPvpStateName(match_.State())));
    if (Client()) Client()->SetRoomOpen(false);
    RoomEvent::PlayerEnter.Invoke(player);
}

void PMRumoMgr::OnPlayerLeftRoom(const eng::RoomPlayer& player) {
    eng::Log::Info("OnPlayerLeftRoom " + player.nickname);
    // Set before the events below, so a listener that asks IsOtherLeavedRoom already gets true.
    match_.OtherLeft(true);
    // Play is checked first: leaving during play is passed to the duel's listeners, while leaving
    // between match and start cancels the load and sends the player home after a countdown of 3
    // seconds.
    if (OnlineState() == GameOnlineState::playing) {
        eng::Log::Info("对方在游戏中离开了房间");
        PlumoraEvent::Opponent_Offline();
        RoomEvent::OnTriggerOtherPlayerLeave.Invoke();
    } else if (match_.State() == ZelmorPvpState::AlreadyMatch) {
        eng::Log::Info(eng::Format("对方在开局前离开了房间,当前状态:{0}", ZelmorPvpStateName(match_.State())));
        CancelLoad();
        Disconnect();
        eng::Handle<PMRumoMgr> self(this);
        CountDownPanelHelper::StartCountDown(
            LocalizationMgr::GetString("The opposing player quit mid-game, returning to the lobby in {0} seconds."),
            kCountDownSeconds, [self] {
                if (PMRumoMgr* m = self.Get()) m->BackToWelcomeWindow();
            });
    } else {
        eng::Log::Info("当前非ZelmorPvpState.AlreadyMatch,无需处理平局问题");
    }
    // Comes after the branches because they still decide by the earlier state.
    match_.State(ZelmorPvpState::Over);
    RoomEvent::PlayerLeave.Invoke(player);
}

void PMRumoMgr::OnLeftRoom() {
    eng::Log::Info("成功离开房间");
    RoomEvent::OnLeaveRoom.Invoke();
    Fire(Rank::SendZelmorPvpRecordRoomType(match_.JoinedRoomName(), UserID(), UserName(), RecordType::EndRoom,
                                           MatchType::None));
}

// Stops everything that relied on the connection, then lets match_ choose between reconnecting, a
// forced exit and nothing. OnDisconnected listeners are told last, in all three cases.
void PMRumoMgr::OnDisconnected(eng::DisconnectCause cause) {
    WaitingHelper::Hide();
    link_.OnDisconnected();
    clock.Stop();
    verdict_.ForgetClaim();
    // The room that was to be numbered went with the link; a flag left set would make the next
    // joined room pass for the created one.
    match_.CreatedRoomWaitsForNumber(false);
    CancelLoad();
    // Read before LinkLost is asked, so the checks for Gaming below rest on the state at the
    // moment of the break.
    const ZelmorPvpState was = match_.State();
    eng::Log::Info(eng::Format("PvpState当前状态是:{0}RUMO断开服务器连接：{1}", ZelmorPvpStateName(was),
                               eng::DisconnectCauseName(cause)));
    NetWorkStatus();
    const bool playing = OnlineState() == GameOnlineState::playing;
    switch (match_.LinkLost(playing)) {
        case DuelMatchmaking::AfterLinkLost::Reconnect:
            AutoReconnect();
            break;
        case DuelMatchmaking::AfterLinkLost::ForcedExit:
            // A broken link during play ends the duel here without a result.
            if (was == ZelmorPvpState::Gaming) SetOnlineState(GameOnlineState::none);
            OnCoutDown2ForceExitGame();
            if (was == ZelmorPvpState::Gaming) PlumoraEvent::PlayerOffline();
            break;
        case DuelMatchmaking::AfterLinkLost::Nothing:
            break;
    }
    RumonetConnect::OnDisconnected.Invoke();
}

// Handles the two handshake notices; other codes are ignored. DuelHandshake checks each against
// the room and the sender, and answers with a reason when it refuses, which is logged and changes
// nothing else.
void PMRumoMgr::OnEvent(uint8_t code, const eng::RoomValue& content, int32_t senderActor) {
    const eng::RoomInfo* room = Client() ? Client()->CurrentRoom() : nullptr;
    if (code == OtherPlayerLoadGamePlaye_EventCode) {
        if (auto refused = DuelHandshake::LoadedRefused(room, senderActor)) {
            eng::Log::Warning(*refused);
            return;
        }
        otherBoxModelData.isLoadGamePlay = true;
        eng::Log::Info("收到他玩家发送场景加载完毕事件");
    } else if (code == GamePlayStartSeverTime_EventCode) {
        const eng::RoomMap* map = content.Map();
        if (!map) return;
        const eng::RoomValue* v = map->Get("onlineStartTime");
        // Stays empty when the entry is missing or not an integer. The dereference further down
        // relies on StartRefused giving a reason for an empty start, so that rule must hold if
        // either side is changed.
        std::optional<int32_t> start;
        if (v && v->Int()) start = *v->Int();
        if (auto refused = DuelHandshake::StartRefused(room, senderActor, clock.onlineStartTime,
                                                       match_.State() == ZelmorPvpState::AlreadyMatch, start)) {
            eng::Log::Warning(*refused);
            return;
        }
        OnServerTimeInit(*start);
    }
}

void PMRumoMgr::OnNetObjectCreated(eng::NetObject& object) {
    if (object.TemplateName() != ShowBoxModel::kTemplate) return;
    // The first box of the opponent counts. isReady is set by OnBoxCreated, so a further one is
    // dropped before a node is made for it; own objects are not held to this.
    if (!object.IsMine() && otherBoxModelData.isReady) {
        eng::Log::Warning(eng::Format("a second box object of actor {0} ignored", object.Owner()));
        return;
    }
    eng::Node* node = eng::Node::Create(ShowBoxModel::kTemplate, GetNode());
    auto* box = node->AddComponent<ShowBoxModel>();
    // Attached before OnBoxCreated marks it ready, so that whoever sees the ready flag finds a box
    // already tied to its manager and net object.
    box->Attach(*this, &object);
    OnBoxCreated(*box, object.IsMine());
}

void PMRumoMgr::OnNetObjectDestroyed(eng::NetObject& object) {
    if (auto* box = dynamic_cast<ShowBoxModel*>(object.Observer())) {
        // The link from the net object is cut before the node goes, so the object does not keep
        // pointing at a destroyed box. An observer of another type, or none, fails the cast and is
        // left alone.
        object.Bind(nullptr);
        if (eng::Node* n = box->GetNode()) eng::Node::Destroy(n);
    }
}

// The own box is kept by handle because OwnBox hands it out; for the opponent's only its readiness
// is noted here.
void PMRumoMgr::OnBoxCreated(ShowBoxModel& box, bool mine) {
    if (mine) {
        eng::Log::Info("本地的实例");
        ownBoxModelData.iPMLocalMethods = eng::Handle<ShowBoxModel>(&box);
        ownBoxModelData.isReady = true;
    } else {
        otherBoxModelData.isReady = true;
    }
}

// The client is serviced first, since its callbacks run inside that call. The clock and the
// verdict waits then work with what arrived in this same frame.
void PMRumoMgr::Update() {
    if (Client()) Client()->Service();
    ClockTick();
    CheckVerdictWaits();
}
