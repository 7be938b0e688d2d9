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
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/EnetRoomLink.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/RoomServiceSettings.h"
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

constexpr const char* kBusyText = "Server is busy, please try again later.";
constexpr const char* kReconnectFailedText = "Network reconnect failed, click to return to the homepage.";

// Records and room-number releases are fire and forget: the task finishes on its own.
void Fire(eng::Task<bool> task) { (void)task; }

}  // namespace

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
PMRumoMgr::PMRumoMgr(const PMRumoMgr& other) : RumonetSingleton(other) { WantUpdate(); }
PMRumoMgr::~PMRumoMgr() {
    // The client goes with the manager; stop its callbacks first.
    SetRoomClient(nullptr);
}

void PMRumoMgr::OnInit() {
    if (!client_) {
        eng::RoomServiceSettings settings;
        if (auto asset = ResourceManager::BuiltInResources().Load<eng::SettingsAsset<eng::RoomServiceSettings>>(
                "Config/Online/RoomServiceSettings"))
            settings = asset->Get();
        else
            eng::Log::Warning("PMRumoMgr: no room-service settings, using the defaults");
        std::string bind;
        if (roomEndpoint_) {
            if (!roomEndpoint_->host.empty()) settings.host = roomEndpoint_->host;
            if (roomEndpoint_->port > 0) settings.port = roomEndpoint_->port;
            bind = roomEndpoint_->bind;
        }
        auto links = eng::EnetRoomLink::Factory(settings.host, static_cast<uint16_t>(settings.port),
                                                settings.disconnectTimeoutMs, bind);
        UseRoomClient(std::make_unique<eng::RoomClient>(settings, std::move(links)));
    }
}

bool PMRumoMgr::KeepsRealTime() {
    PMRumoMgr* m = InstanceNotAutoCreate();
    return m && m->client_ && m->client_->State() != eng::RoomClientState::Disconnected;
}

void PMRumoMgr::UseRoomClient(std::unique_ptr<eng::RoomClient> client) {
    SetRoomClient(nullptr);
    client_ = std::move(client);
    SetRoomClient(client_.get());
}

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
std::string PMRumoMgr::UserName() {
    auto* g = GlobalDataManager::Instance();
    return g ? g->UserName().value_or("") : std::string();
}

eng::Task<void> PMRumoMgr::EnterGame() {
    PlayerIdentity = PvpPlayerIdentity::RealPeople;
    PvpState = ZelmorPvpState::WantMatch;
    // A new search starts with the whole reconnect allowance.
    autoReconnectCount = 0;
    if (!initRumonetView) {
        initRumonetView = true;
        // The rig that will hold the mirrored box; its template comes with the mirror.
        eng::Node* rig = nullptr;
        if (auto t = ResourceManager::BuiltInResources().Load<eng::TemplateAsset>(kShowBoxCamera))
            rig = t->Instantiate(GetNode());
        if (!rig) rig = eng::Node::Create("ShowBoxCamera", GetNode());
        eng::Vec3 p = rig->GetLocalPosition();
        rig->SetLocalPosition({p.x - 100, p.y - 100, p.z - 100});
        boxViewRootObj = eng::Handle<eng::Node>(rig);
        if (client_) {
            client_->SetAutoSyncScene(true);
            client_->SetSerializationRate(3);
            eng::Log::Info(eng::Format("SendRate：{0}", client_->SendRate()));
            eng::Log::Info(eng::Format("SerializationRate：{0}", client_->SerializationRate()));
        }
    }
    co_return;
}

void PMRumoMgr::SetPlayerCustomProps() {
    if (!client_) return;
    std::string name = UserName();
    if (name.empty()) return;
    client_->SetNickname(name);
    auto* g = GlobalDataManager::Instance();
    auto* pd = PlayerSave_PlayerDataManager::Instance();
    std::map<cfg::SkinType, PlumoraSkinSave> skins;
    std::vector<int> gadgets;
    int count = 0;
    float rate = 0;
    if (pd) {
        for (auto& group : pd->GetAllSkinSaveData())
            if (group.PlumoraSkinDatas_Choose) skins[group.SkinType] = *group.PlumoraSkinDatas_Choose;
        gadgets = pd->GetEquipGadget(true);
        count = pd->matchCount();
        rate = pd->matchRate();
    }
    RankManager* ranks = RankManager::InstanceNotAutoCreate();
    PlayerMatchDataExtensions::setMatchData(*client_, UserID(), g ? GlobalDataManager::CountryLanguage() : "", count,
                                            rate, skins, gadgets, ranks ? ranks->GetNowSeasonRankWeek_Integral() : -1);
}

void PMRumoMgr::SearchPvp() {
    searchRetries_ = 0;
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::Matching, MatchType::Rand));
    SetPlayerCustomProps();
    if (!client_) return;
    auto state = client_->State();
    if (client_->IsConnectedAndReady()) {
        if (client_->InRoom()) {
            eng::Log::Info("SearchPvp:already in room just leave room");
            client_->LeaveRoom(true);
        } else if (!JoinOrCreateRoom()) {
            ShowBusyMessage();
        }
        eng::Log::Info("SearchPvp:IsConnectedAndReady and join or create room");
    } else if (state != eng::RoomClientState::Disconnected) {
        eng::Log::Info(eng::Format(
            "SearchPvp:connected some server and disconnecting some server,just wait call back,clientState{0}",
            client_->StateName()));
    } else {
        eng::Log::Info(eng::Format("SearchPvp:try connected to master,clientstate is{0}", client_->StateName()));
        ConnectedToMaster();
    }
}

void PMRumoMgr::CreatePvpRoom() {
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::Matching, MatchType::Create));
    SetPlayerCustomProps();
    if (_isConnectedToMaster)
        OnConnectedToMaster();
    else
        ConnectedToMaster();
}

void PMRumoMgr::JoinPvpRoom(const std::string& roomID) {
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::Matching, MatchType::Join));
    SetPlayerCustomProps();
    zelmorRoomID_ = roomID;
    if (_isConnectedToMaster)
        OnConnectedToMaster();
    else
        ConnectedToMaster();
}

void PMRumoMgr::LeaveGame(bool gamingAndGiveUp) {
    clock.Stop();
    verdict_.ForgetClaim();
    CancelLoad();
    KillPvpRoom();
    PvpState = gamingAndGiveUp ? ZelmorPvpState::Over : ZelmorPvpState::CanelMatch;
    PlayerRoomIdentity = PvpPlayerRoomIdentity::None;
    initRumonetView = false;
    if (eng::Node* rig = boxViewRootObj.Get()) eng::Node::Destroy(rig);
    boxViewRootObj.Reset();
    Disconnect();
}

void PMRumoMgr::BackToWelcomeWindow() {
    if (showWelcomeWindow) return showWelcomeWindow();
    if (auto* ui = UIManager::Instance()) ui->HideAllWindow(false);
}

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

int PMRumoMgr::OwnSeasonRank(int missing) {
    RankManager* ranks = RankManager::InstanceNotAutoCreate();
    if (!ranks || !ranks->GetServer_SeasonNow_UserRank()) return missing;
    return ranks->GetNowSeasonRankWeek_Integral();
}

bool PMRumoMgr::CanConnectedToAI() const { return eng::NetworkReachability::IsReachable(); }

void PMRumoMgr::Disconnect() {
    ClearData();
    if (client_) client_->Disconnect();
}

void PMRumoMgr::ClearData() {
    otherBoxModelData.Clear();
    ownBoxModelData.iPMLocalMethods.Reset();
    ownBoxModelData.bigPMCount = 0;
    ownBoxModelData.isReady = false;
    pMEvent.Clear();
}

void PMRumoMgr::ConnectedToMaster() {
    if (!client_ || !client_->Connect()) {
        autoReconnectCount = kMaxReconnects;
        AutoReconnect();
    }
}

bool PMRumoMgr::JoinOrCreateRoom() {
    if (!client_) return false;
    eng::RoomOptions o;
    o.maxPlayers = MAXPLAYERS_AUTO;
    o.publishUserId = true;
    o.visible = true;
    return client_->FindOrCreateRandomRoom(o);
}

// The room service frees a room's number with the room; the manager only forgets it.
void PMRumoMgr::KillPvpRoom() {
    if (PlayerIdentity != PvpPlayerIdentity::RealPeople || !IsMasterClient()) return;
    if (zelmorRoomID_.empty()) {
        eng::Log::Info("KillPvpRoom fail room id is null");
        return;
    }
    zelmorRoomID_.clear();
}

void PMRumoMgr::CheckMatchStateToContinueOrJoinRoom() {
    if (PvpState != ZelmorPvpState::WantMatch) return;
    // A full service fails every search at once: a few retries, then the busy message, not a request loop.
    if (++searchRetries_ > kMaxSearchRetries || !JoinOrCreateRoom()) {
        searchRetries_ = 0;
        ShowBusyMessage();
    }
}

void PMRumoMgr::NetWorkStatus() {
    if (!client_) return;
    eng::Log::Info("Incoming: \n" + client_->IncomingStatsText());
    eng::Log::Info("Outgoing: \n" + client_->OutgoingStatsText());
    client_->ResetTrafficStats();
}

void PMRumoMgr::ShowBusyMessage() {
    eng::Handle<PMRumoMgr> self(this);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString(kBusyText),
        [self] {
            if (PMRumoMgr* m = self.Get()) {
                m->PvpState = ZelmorPvpState::CanelMatch;
                m->BackToWelcomeWindow();
                m->Disconnect();
            }
        },
        false);
}

void PMRumoMgr::AutoReconnect() {
    if (autoReconnectCount < kMaxReconnects) {
        ++autoReconnectCount;
        eng::Log::Info(eng::Format("重连次数：{0}", autoReconnectCount));
        if (client_ && client_->Reconnect()) return;
        autoReconnectCount = kMaxReconnects;
    }
    autoReconnectCount = 0;
    PvpState = ZelmorPvpState::Over;
    eng::Handle<PMRumoMgr> self(this);
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString(kReconnectFailedText),
        [self] {
            if (PMRumoMgr* m = self.Get()) m->BackToWelcomeWindow();
        },
        false);
    RumonetConnect::OnDisconnectedByMaxTry.Invoke();
}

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

void PMRumoMgr::OnConnectedToMaster() {
    _isConnectedToMaster = true;
    // A good connection gives back the whole reconnect allowance.
    autoReconnectCount = 0;
    if (client_) client_->EnableTrafficStats(true);
    eng::Log::Info("成功连接到Master");
    if (PvpState == ZelmorPvpState::WantMatch) {
        switch (CreateRoomType) {
            case ZelmorCreateRoomType::JoinRoom:
                if (zelmorRoomID_.empty())
                    eng::Log::Error("不可能的路径 OnConnectedToMaster and join room with null id");
                else
                    JoinByNumber(zelmorRoomID_);
                break;
            case ZelmorCreateRoomType::CreateRoom: {
                eng::RoomOptions o;
                o.maxPlayers = MAXPLAYERS_AUTO;
                o.visible = false;
                o.publishUserId = true;
                if (!client_ || !client_->CreateRoom(std::nullopt, o)) RoomEvent::OnCreateRoomFail.Invoke();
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
    ZelmorRoomGUID.clear();
    const bool accepted = client_ && client_->JoinRoomByNumber(number);
    if (!accepted) eng::Log::Warning("join by number refused at once");
    RoomEvent::OnGetZelmorRoomGUID.Invoke(accepted, ZelmorRoomGUID);
}

void PMRumoMgr::OnJoinRandomFailed(eng::RoomErrorCode code, const std::string& message) {
    RoomEvent::JoinRandomRoomFail.Invoke(message);
    eng::Log::Info(eng::Format("加入房间失败: returnCode: {0} \n message :{1}", static_cast<int>(code), message));
    CheckMatchStateToContinueOrJoinRoom();
}

void PMRumoMgr::OnCreatedRoom() {
    eng::Log::Info("OnCreatedRoom " + zelmorRoomID_);
    if (CreateRoomType != ZelmorCreateRoomType::CreateRoom) return;
    // The service names the room only when it lets us in, right after: the number is asked for then.
    createdRoomWaitsForNumber_ = true;
    AskNumberForCreatedRoom();
}

// The room service numbers a room hidden from random matching when it lets its creator in.
void PMRumoMgr::AskNumberForCreatedRoom() {
    if (!createdRoomWaitsForNumber_ || !client_ || !client_->CurrentRoom()) return;
    createdRoomWaitsForNumber_ = false;
    ZelmorRoomGUID = client_->CurrentRoom()->name;
    eng::Log::Info("房主房间创建成功,当前房间号GUID是:" + ZelmorRoomGUID);
    zelmorRoomID_ = client_->CurrentRoom()->number;
    eng::Log::Info("当前给朋友看的可读房间号是:" + zelmorRoomID_);
    RoomEvent::OnGetZelmorRoomID.Invoke(!zelmorRoomID_.empty(), zelmorRoomID_);
}

void PMRumoMgr::OnCreateRoomFailed(eng::RoomErrorCode code, const std::string& message) {
    eng::Log::Info(eng::Format("OnCreateRoomFailed returnCode:{0} message:{1}", static_cast<int>(code), message));
    if (CreateRoomType == ZelmorCreateRoomType::CreateRoom) RoomEvent::OnCreateRoomFail.Invoke();
}

void PMRumoMgr::OnJoinRoomFailed(eng::RoomErrorCode code, const std::string& message) {
    eng::Log::Info(eng::Format("OnJoinRoomFailed returnCode:{0} message:{1}", static_cast<int>(code), message));
    if (CreateRoomType != ZelmorCreateRoomType::JoinRoom || IsMasterClient()) return;
    // A number that names no room is the "not found" of the lookup; a room that exists but refuses is a
    // failed join.
    if (code == eng::RoomErrorCode::RoomNotFound)
        RoomEvent::OnGetZelmorRoomGUID.Invoke(false, std::string());
    else
        RoomEvent::JoinRoomFailed.Invoke();
}

void PMRumoMgr::OnJoinedRoom() {
    const eng::RoomInfo* room = client_ ? client_->CurrentRoom() : nullptr;
    if (!room) return;
    RumonetRoomGUID = room->name;
    searchRetries_ = 0;
    AskNumberForCreatedRoom();
    Fire(Rank::SendZelmorPvpRecordMatchState(UserID(), UserName(), RecordType::EndMatching, MatchType::None));
    if (PlayerIdentity == PvpPlayerIdentity::RealPeople) isOtherLeavedRoom_ = false;
    bool master = IsMasterClient();
    if (master) {
        Fire(Rank::SendZelmorPvpRecordRoomType(RumonetRoomGUID, UserID(), UserName(), RecordType::CreateRoom,
                                               MatchType::None));
    } else if (room->PlayerCount() == 2) {
        PvpState = ZelmorPvpState::AlreadyMatch;
        Fire(Rank::SendZelmorPvpRecordRoomType(RumonetRoomGUID, UserID(), UserName(), RecordType::JoinRoom,
                                               MatchType::None));
    } else {
        eng::Log::Error("不可能出现的情况,加入房间时,人数不是2");
    }
    RoomEvent::JoinRoomSuc.Invoke();
    eng::Log::Info(eng::Format("成功加入房间,你当前是不是房主:{0}", master ? "True" : "False"));
}

void PMRumoMgr::OnPlayerEnteredRoom(const eng::RoomPlayer& player) {
    eng::Log::Info("OtherPlayerEnter只有房主会进来");
    if (PvpState == ZelmorPvpState::WantMatch)
        PvpState = ZelmorPvpState::AlreadyMatch;
    else
        eng::Log::Info(eng::Format("虽然检测到其他玩家进来了,但本局游戏开不起来,当前匹配状态是:{0}",
                                   ZelmorPvpStateName(PvpState)));
    if (client_) client_->SetRoomOpen(false);
    RoomEvent::PlayerEnter.Invoke(player);
}

void PMRumoMgr::OnPlayerLeftRoom(const eng::RoomPlayer& player) {
    eng::Log::Info("OnPlayerLeftRoom " + player.nickname);
    if (PlayerIdentity == PvpPlayerIdentity::RealPeople) isOtherLeavedRoom_ = true;
    if (OnlineState() == GameOnlineState::playing) {
        eng::Log::Info("对方在游戏中离开了房间");
        PlumoraEvent::Opponent_Offline();
        RoomEvent::OnTriggerOtherPlayerLeave.Invoke();
    } else if (PvpState == ZelmorPvpState::AlreadyMatch) {
        eng::Log::Info(eng::Format("对方在开局前离开了房间,当前状态:{0}", ZelmorPvpStateName(PvpState)));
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
    PvpState = ZelmorPvpState::Over;
    RoomEvent::PlayerLeave.Invoke(player);
}

void PMRumoMgr::OnLeftRoom() {
    eng::Log::Info("成功离开房间");
    RoomEvent::OnLeaveRoom.Invoke();
    Fire(
        Rank::SendZelmorPvpRecordRoomType(RumonetRoomGUID, UserID(), UserName(), RecordType::EndRoom, MatchType::None));
}

void PMRumoMgr::OnDisconnected(eng::DisconnectCause cause) {
    WaitingHelper::Hide();
    _isConnectedToMaster = false;
    clock.Stop();
    verdict_.ForgetClaim();
    createdRoomWaitsForNumber_ = false;
    CancelLoad();
    eng::Log::Info(eng::Format("PvpState当前状态是:{0}RUMO断开服务器连接：{1}", ZelmorPvpStateName(PvpState),
                               eng::DisconnectCauseName(cause)));
    NetWorkStatus();
    switch (PvpState) {
        case ZelmorPvpState::WantMatch:
            AutoReconnect();
            break;
        case ZelmorPvpState::AlreadyMatch:
            OnCoutDown2ForceExitGame();
            PvpState = ZelmorPvpState::None;
            break;
        case ZelmorPvpState::CanelMatch:
        case ZelmorPvpState::Over:
            PvpState = ZelmorPvpState::None;
            break;
        case ZelmorPvpState::Gaming:
            if (OnlineState() == GameOnlineState::playing) {
                SetOnlineState(GameOnlineState::none);
                OnCoutDown2ForceExitGame();
                PvpState = ZelmorPvpState::None;
                PlumoraEvent::PlayerOffline();
            }
            break;
        case ZelmorPvpState::None:
            break;
    }
    RumonetConnect::OnDisconnected.Invoke();
}

void PMRumoMgr::OnEvent(uint8_t code, const eng::RoomValue& content, int32_t senderActor) {
    const eng::RoomInfo* room = client_ ? client_->CurrentRoom() : nullptr;
    if (code == OtherPlayerLoadGamePlaye_EventCode) {
        if (!room || senderActor == room->selfActor || !room->Player(senderActor)) {
            eng::Log::Warning(eng::Format("loaded event from actor {0} ignored", senderActor));
            return;
        }
        otherBoxModelData.isLoadGamePlay = true;
        eng::Log::Info("收到他玩家发送场景加载完毕事件");
    } else if (code == GamePlayStartSeverTime_EventCode) {
        const eng::RoomMap* map = content.Map();
        if (!map) return;
        const eng::RoomValue* v = map->Get("onlineStartTime");
        // Only the master fixes the start, and only once per load.
        if (!room || senderActor != room->masterActor || senderActor == room->selfActor) {
            eng::Log::Warning(eng::Format("start time from actor {0}, not the master: ignored", senderActor));
            return;
        }
        if (clock.onlineStartTime != 0 || PvpState != ZelmorPvpState::AlreadyMatch) {
            eng::Log::Warning("start time after the start was agreed: ignored");
            return;
        }
        if (!v || !v->Int() || *v->Int() == 0) {
            eng::Log::Warning("start time without a time: ignored");
            return;
        }
        OnServerTimeInit(*v->Int());
    }
}

void PMRumoMgr::OnNetObjectCreated(eng::NetObject& object) {
    if (object.TemplateName() != ShowBoxModel::kTemplate) return;
    if (!object.IsMine() && otherBoxModelData.isReady) {
        eng::Log::Warning(eng::Format("a second box object of actor {0} ignored", object.Owner()));
        return;
    }
    eng::Node* node = eng::Node::Create(ShowBoxModel::kTemplate, GetNode());
    auto* box = node->AddComponent<ShowBoxModel>();
    box->Attach(*this, &object);
    OnBoxCreated(*box, object.IsMine());
}

void PMRumoMgr::OnNetObjectDestroyed(eng::NetObject& object) {
    if (auto* box = dynamic_cast<ShowBoxModel*>(object.Observer())) {
        object.Bind(nullptr);
        if (eng::Node* n = box->GetNode()) eng::Node::Destroy(n);
    }
}

void PMRumoMgr::OnBoxCreated(ShowBoxModel& box, bool mine) {
    if (mine) {
        eng::Log::Info("本地的实例");
        ownBoxModelData.iPMLocalMethods = eng::Handle<ShowBoxModel>(&box);
        ownBoxModelData.isReady = true;
    } else {
        otherBoxModelData.isReady = true;
    }
}

void PMRumoMgr::Update() {
    if (client_) client_->Service();
    ClockTick();
    CheckVerdictWaits();
}
