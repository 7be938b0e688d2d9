// The duel manager's duel itself: the load and start handshake, the service clock, the judged end and the
// unsent results.
#include <algorithm>
#include <cmath>

#include "app/AppSession.h"
#include "app/GameManager.h"
#include "config/ConfigController.h"
#include "duel/AIGameEvent.h"
#include "duel/IOnlineGameWindow.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/RoomEvent.h"
#include "duel/ShowBoxModel.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/PlumoraEvent.h"
#include "ui/LoadingHelper.h"
#include "ui/UIManager.h"
#include "ui/UIWindowContextData.h"
#include "ui/WaitingHelper.h"

namespace {

int32_t Diff(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

const char* PvpTypeName() {
    auto* gm = GameManager::InstanceNotAutoCreate();
    switch (gm ? gm->NowPVPType : PMPVPMatchType::None) {
        case PMPVPMatchType::Random:
            return "Random";
        case PMPVPMatchType::CreateRoom:
            return "CreateRoom";
        case PMPVPMatchType::JoinRoom:
            return "JoinRoom";
        default:
            return "None";
    }
}

}  // namespace

void PMRumoMgr::LoadGame() {
    LoadingHelper::Show();
    CancelLoad();
    int generation = loadGeneration_;
    onlineStartTime = 0;
    judged_ = verdictApplied_ = otherTopSpawnSeen_ = false;
    validatedOtherMergeTime_ = 0;
    otherLevels_.clear();
    DestroyOwnBox(true);
    if (!client_ || !client_->Instantiate(ShowBoxModel::kTemplate)) eng::Log::Error("LoadGame: ShowBoxModel refused");
    (void)LoadGameSteps(generation);
}

void PMRumoMgr::DestroyOwnBox(bool overNetwork) {
    ShowBoxModel* box = ownBoxModelData.iPMLocalMethods.Get();
    if (!box) return;
    ownBoxModelData.Clear();
    eng::NetObject* object = box->BoundObject();
    if (overNetwork && object && client_) {
        client_->Destroy(*object);
    } else if (eng::Node* n = box->GetNode()) {
        eng::Node::Destroy(n);
    }
}

eng::Task<void> PMRumoMgr::LoadGameSteps(int generation) {
    eng::Handle<PMRumoMgr> self(this);
    double deadline = eng::Time::realtimeSinceStartup() + kHandshakeTimeoutMs / 1000.0;
    // True when this load is over: left, replaced, or the manager gone.
    auto stale = [self, generation] {
        PMRumoMgr* m = self.Get();
        return !m || m->loadGeneration_ != generation || AppSession::IsDestroy;
    };
    auto late = [deadline] { return eng::Time::realtimeSinceStartup() > deadline; };
    auto bothReady = [self, stale, late] {
        return stale() || late() || (self->ownBoxModelData.isReady && self->otherBoxModelData.isReady);
    };
    co_await eng::WaitUntil(bothReady);
    if (stale()) co_return;
    if (late()) {
        self->HandshakeTimedOut();
        co_return;
    }
    PMRumoMgr* m = self.Get();
    if (auto* cfg = ConfigController::Instance()) BASETIME_PLAYGAME = cfg->GetOnlineStartTime();
    m->AddListerLocalMethods(m->ownBoxModelData.iPMLocalMethods.Get());
    PlumoraEvent::S_PVP_RealStart(PvpTypeName());
    m->ShowDuelWindow(false);
    m->SendGamePlayLoadSuccessEvent();

    auto otherLoaded = [self, stale, late] { return stale() || late() || self->otherBoxModelData.isLoadGamePlay; };
    co_await eng::WaitUntil(otherLoaded);
    if (stale()) co_return;
    if (late()) {
        self->HandshakeTimedOut();
        co_return;
    }
    m = self.Get();
    if (m->IsMasterClient()) m->OnServerTimeInit(m->SendGamePlayStartServerTimeEvent());

    auto started = [self, stale, late] {
        if (stale() || late()) return true;
        PMRumoMgr* mm = self.Get();
        return mm->onlineStartTime != 0 && mm->client_ && Diff(mm->client_->ServerTimestamp(), mm->onlineStartTime) > 0;
    };
    co_await eng::WaitUntil(started);
    if (stale()) co_return;
    m = self.Get();
    if (m->onlineStartTime == 0 || late()) {
        m->HandshakeTimedOut();
        co_return;
    }
    m->PvpState = ZelmorPvpState::Gaming;
    m->SetOnlineState(GameOnlineState::playing);
    RoomEvent::LoadGameSuc.Invoke();
}

void PMRumoMgr::HandshakeTimedOut() {
    eng::Log::Warning("duel start handshake timed out");
    CancelLoad();
    LoadingHelper::Hide();
    // Matched but never started: the forced exit, as for a broken link.
    Disconnect();
}

void PMRumoMgr::ShowDuelWindow(bool ai) {
    // The duel window plays on GameMediation's state: a second, detached manager has none.
    if (detached_) return;
    auto* ui = UIManager::Instance();
    auto argument = std::make_shared<UIWindowContextData>();
    argument->name = ai ? "AI" : "Online";
    BaseWindow* window = ui ? ui->ShowWindow<Panel_MainGameOnline>(argument) : nullptr;
    if (ShowBoxModel* own = ownBoxModelData.iPMLocalMethods.Get())
        if (auto* provider = dynamic_cast<IPMSynchrodata*>(window)) own->synchrodata = provider;
    if (auto* duel = dynamic_cast<IOnlineGameWindow*>(window)) {
        eng::Handle<BaseWindow> w(window);
        LocalBoxViewBoom = [w, duel](bool explode, std::function<void()> done) {
            if (w.Get()) duel->BoomAction(explode, std::move(done));
        };
        BeforeLocalLose = [w, duel] {
            if (w.Get()) duel->BeforeLose();
        };
    }
}

void PMRumoMgr::LoadGameWithAI() {
    LoadingHelper::Show();
    CancelLoad();
    int generation = loadGeneration_;
    judged_ = verdictApplied_ = otherTopSpawnSeen_ = false;
    int32_t startTime = RealServerTimestamp();
    DestroyOwnBox(false);
    eng::Node* node = eng::Node::Create(ShowBoxModel::kTemplate, GetNode());
    auto* box = node->AddComponent<ShowBoxModel>();
    box->Attach(*this, nullptr);
    box->InitByAI();
    (void)LoadGameWithAISteps(generation, startTime);
}

eng::Task<void> PMRumoMgr::LoadGameWithAISteps(int generation, int32_t startTime) {
    eng::Handle<PMRumoMgr> self(this);
    auto stale = [self, generation] {
        PMRumoMgr* m = self.Get();
        return !m || m->loadGeneration_ != generation || AppSession::IsDestroy;
    };
    co_await eng::Delay(1000);
    if (stale()) co_return;
    eng::Log::Info("AI在Game画面显示之前的coding,OnGameBeforeShow");
    AIGameEvent::OnGameBeforeShow.Invoke();
    if (stale()) co_return;
    PMRumoMgr* m = self.Get();
    if (auto* cfg = ConfigController::Instance()) BASETIME_PLAYGAME = cfg->GetOnlineStartTime();
    m->OnServerTimeInit(startTime);
    m->AddListerLocalMethods(m->ownBoxModelData.iPMLocalMethods.Get());
    PlumoraEvent::S_PVP_RealStart(PvpTypeName());
    m->ShowDuelWindow(true);
    co_await eng::Delay(500);
    if (stale()) co_return;
    eng::Log::Info("AI在Game画面显示之后的coding,OnGameAfterShow");
    AIGameEvent::OnGameAfterShow.Invoke();
    if (stale()) co_return;
    self->SetOnlineState(GameOnlineState::playing);
    RoomEvent::LoadGameSuc.Invoke();
}

void PMRumoMgr::AddListerLocalMethods(ShowBoxModel* box) {
    pMEvent.Clear();
    if (!box) return;
    eng::Handle<ShowBoxModel> h(box);
    pMEvent.GameStart.Add({}, [h] {
        if (h.Get()) h->GameStart();
    });
    pMEvent.GameLocalOver.Add({}, [h](const GameOverPassData& d) {
        if (h.Get()) h->GameOver(d);
    });
    pMEvent.PlumoraGenerate.Add({}, [h](const PlumoraData& d, bool isNew) {
        if (h.Get()) h->PlumoraGenerate(d, isNew);
    });
    pMEvent.PlumoraMerge.Add({}, [h](const std::string& a, const std::string& b, int t) {
        if (h.Get()) h->PlumoraMerge(a, b, t);
    });
    pMEvent.PlumoraDestroy.Add({}, [h](const std::string& id) {
        if (h.Get()) h->PlumoraDestroy(id);
    });
    pMEvent.GadgetUse.Add({}, [h](const std::string& g, const std::string& p, GadgetUseEnum e, eng::Vec2 pos) {
        if (h.Get()) h->GadgetUse(g, p, e, pos);
    });
}

void PMRumoMgr::SendGamePlayLoadSuccessEvent() {
    eng::Log::Info("向其他玩家发送场景加载完毕事件");
    if (client_)
        client_->RaiseEvent(OtherPlayerLoadGamePlaye_EventCode, eng::RoomValue(), eng::RoomReceivers::Others, true);
}

int32_t PMRumoMgr::SendGamePlayStartServerTimeEvent() {
    eng::Log::Info("等双方场景加载完毕后,发送一个约定的开始游戏时间");
    int32_t start =
        static_cast<int32_t>(static_cast<uint32_t>(client_ ? client_->ServerTimestamp() : 0) + kStartLeadMs);
    eng::RoomMap content;
    content.Set("onlineStartTime", eng::RoomValue(start));
    if (client_)
        client_->RaiseEvent(GamePlayStartSeverTime_EventCode, eng::RoomValue(content), eng::RoomReceivers::Others,
                            true);
    return start;
}

void PMRumoMgr::OnServerTimeInit(int32_t startTime) {
    IsEnableServerTimeSync = true;
    int32_t r = RealServerTimestamp();
    CheckTime(r);
    _LastServerTimestamp = r;
    timer = 0;
    onlineStartTime = startTime;
}

int32_t PMRumoMgr::RealServerTimestamp() {
    if (PlayerIdentity == PvpPlayerIdentity::AI)
        return static_cast<int32_t>(std::floor(eng::Time::realtimeSinceStartup())) * 1000;
    return client_ ? client_->ServerTimestamp() : 0;
}

void PMRumoMgr::CheckTime(int32_t realTime) {
    int32_t d = Diff(Clock(), realTime);
    timetmp = d;
    if (d < -kDriftWarnMs || d > kDriftWarnMs) eng::Log::Warning(eng::Format("与服务器时间延迟为{0}ms", d));
}

void PMRumoMgr::ClockTick() {
    if (!IsEnableServerTimeSync) return;
    timer += static_cast<int>(eng::Time::unscaledDeltaTime() * 1000.f);
    if (timer >= CD) {
        int32_t r = RealServerTimestamp();
        CheckTime(r);
        _LastServerTimestamp = r;
        timer = 0;
    }
    CheckOpponentTimeOut();
}

int PMRumoMgr::GameTime() const { return Diff(Clock(), onlineStartTime); }
int PMRumoMgr::RamTime() const { return TotalTime() * 1000 + Diff(onlineStartTime, Clock()); }

void PMRumoMgr::ResetMergeTime() {
    mergeTime = 0;
    otherBoxModelData.mergeTime = 0;
    mergePMTime = 0;
}

void PMRumoMgr::AddMergeTimeByLevel(int level) {
    auto* cfg = ConfigController::Instance();
    int s = cfg ? cfg->GetOnlineMergeTime(level) : 0;
    mergeTime += s;
    addTime = s;
    // The bonus text belongs to the duel effects; the value is kept for it in addTime.
}

void PMRumoMgr::AddMergeTimeByCon(int count) {
    auto* cfg = ConfigController::Instance();
    int s = cfg ? cfg->GetOnlineMergeTimeByCount(count) : 0;
    mergeTime += s;
    addTime = s;
}

// An honest opponent claims its own time-out; one that never does loses on the master's reading of its clock.
void PMRumoMgr::CheckOpponentTimeOut() {
    if (PlayerIdentity != PvpPlayerIdentity::RealPeople || PvpState != ZelmorPvpState::Gaming || judged_ ||
        OnlineState() != GameOnlineState::playing || !IsMasterClient() || onlineStartTime == 0)
        return;
    int otherLeft = (BASETIME_PLAYGAME + validatedOtherMergeTime_) * 1000 + Diff(onlineStartTime, Clock());
    if (otherLeft < -kOpponentTimeOutGraceMs) {
        eng::Log::Warning("对方超时未结算,房主判定对方超时");
        MakeGameOverJudge(true, GameWinType::TimeOut, client_->CurrentRoom()->selfActor);
    }
}

int32_t PMRumoMgr::OtherActor() const {
    const eng::RoomInfo* room = client_ ? client_->CurrentRoom() : nullptr;
    if (!room) return 0;
    for (const auto& p : room->players)
        if (p.actor != room->selfActor) return p.actor;
    return 0;
}

void PMRumoMgr::NoteOtherSpawn(const PlumoraData& data, bool isNew) {
    if (otherLevels_.size() >= kMaxTrackedPieces && !otherLevels_.contains(data.id))
        otherLevels_.erase(otherLevels_.begin());
    otherLevels_[data.id] = data.level;
    if (data.level == 11 && !isNew) otherTopSpawnSeen_ = true;
}

int PMRumoMgr::NoteOtherMerge(const std::string& otherID, const std::string& selfID, int reportedTime) {
    int level = 0;
    for (const std::string* id : {&selfID, &otherID}) {
        uint16_t n = 0;
        if (ParsePieceId(*id, n))
            if (auto it = otherLevels_.find(n); it != otherLevels_.end()) level = std::max(level, it->second);
    }
    auto* cfg = ConfigController::Instance();
    int allowed = level > 0 && cfg ? std::max(0, cfg->GetOnlineMergeTime(level + 1)) : 0;
    int capped = std::clamp(reportedTime, 0, validatedOtherMergeTime_ + allowed);
    if (capped != reportedTime)
        eng::Log::Warning(eng::Format("opponent reported {0} bonus seconds, {1} taken", reportedTime, capped));
    validatedOtherMergeTime_ = capped;
    return capped;
}

void PMRumoMgr::MakeGameOverJudge(bool isMasterWin, GameWinType gameWinType, int32_t senderActor) {
    eng::Log::Info(eng::Format("触发了裁决isMasterWin?{0}", isMasterWin ? "True" : "False"));
    if (OnlineState() == GameOnlineState::none) {
        eng::Log::Info("不应该有此条log,none状态无需执行裁决逻辑!");
        return;
    }
    if (!IsMasterClient()) {
        eng::Log::Error("不是Master在裁决,不应该出现的情况");
        return;
    }
    if (judged_ || OnlineState() == GameOnlineState::onlinewin || OnlineState() == GameOnlineState::onlinelose) {
        eng::Log::Error("已经裁决过了,不应该出现的情况");
        return;
    }
    const eng::RoomInfo* room = client_->CurrentRoom();
    bool own = senderActor == room->selfActor;
    if (!own) {
        if (senderActor != OtherActor() || PvpState != ZelmorPvpState::Gaming) {
            eng::Log::Warning(eng::Format("claim from actor {0} outside this duel dropped", senderActor));
            return;
        }
        // The peer may concede at any time; that the master lost it must show: its top piece came first.
        if (!isMasterWin && !(gameWinType == GameWinType::MergePlumora && otherTopSpawnSeen_)) {
            eng::Log::Warning(
                eng::Format("implausible claim dropped: master loses by {0}", static_cast<int>(gameWinType)));
            return;
        }
    }
    judged_ = true;
    ShowBoxModel* box = ownBoxModelData.iPMLocalMethods.Get();
    std::vector<eng::RoomValue> args{eng::RoomValue(isMasterWin), eng::RoomValue(static_cast<int32_t>(gameWinType))};
    if (!box || !box->BoxModel_RPC("OnGameOverJudgeResult", eng::CallTarget::AllThroughServer, std::move(args))) {
        eng::Log::Error("verdict could not be sent; applied here");
        OnGameOverJudgeResult(isMasterWin, gameWinType, room->selfActor);
    }
}

void PMRumoMgr::OnGameOverJudgeResult(bool isMasterWin, GameWinType gameWinType, int32_t senderActor) {
    bool master = IsMasterClient();
    eng::Log::Info(eng::Format("收到裁决结果,isMasterWin:{0},isMaster:{1}", isMasterWin ? "True" : "False",
                               master ? "True" : "False"));
    const eng::RoomInfo* room = client_ ? client_->CurrentRoom() : nullptr;
    if (PlayerIdentity == PvpPlayerIdentity::RealPeople && (!room || senderActor != room->masterActor)) {
        eng::Log::Warning(eng::Format("verdict from actor {0}, not the master: ignored", senderActor));
        return;
    }
    if (verdictApplied_ || OnlineState() != GameOnlineState::playing) {
        eng::Log::Warning("verdict outside a running duel, or a second one: ignored");
        return;
    }
    bool isLocalWin = PlayerIdentity == PvpPlayerIdentity::AI ? isMasterWin : (master ? isMasterWin : !isMasterWin);
    OnGameOverLocalConfirm(isLocalWin, gameWinType);
}

void PMRumoMgr::OnGameOverLocalConfirm(bool isLocalWin, GameWinType gameWinType) {
    eng::Log::Info(eng::Format("执行本地结算结果,isLocalWin:{0}", isLocalWin ? "True" : "False"));
    verdictApplied_ = true;
    SetOnlineState(isLocalWin ? GameOnlineState::onlinewin : GameOnlineState::onlinelose);
    GameMediation::m_GameWinType(gameWinType);
    PvpState = ZelmorPvpState::Over;
    if (BeforeLocalLose) BeforeLocalLose();
    eng::Handle<PMRumoMgr> self(this);
    auto finished = [] {
        WaitingHelper::Hide();
        AIGameEvent::OnGameBoomOver.Invoke();
    };
    if (isLocalWin) {
        auto afterMirror = [self, finished] {
            WaitingHelper::Hide();
            PMRumoMgr* m = self.Get();
            if (m && m->LocalBoxViewBoom)
                m->LocalBoxViewBoom(false, [] { AIGameEvent::OnGameBoomOver.Invoke(); });
            else
                finished();
        };
        if (!otherBoxModelData.pMEvent.OtherBoxViewBoom.Empty())
            otherBoxModelData.pMEvent.OtherBoxViewBoom.Invoke(afterMirror);
        else
            afterMirror();
    } else {
        if (LocalBoxViewBoom)
            LocalBoxViewBoom(true, finished);
        else
            finished();
    }
}

void PMRumoMgr::OnApplicationPause(bool paused) {
    eng::Log::Info(eng::Format("OnApplicationPause:{0}", paused ? "True" : "False"));
    if (!PlayerSaveHelper::InstanceNotAutoCreate()) return;
    if (OnlineState() != GameOnlineState::playing || PlayerRoomIdentity != PvpPlayerRoomIdentity::Rand) return;
    auto* pd = PlayerSave_PlayerDataManager::InstanceNotAutoCreate();
    if (!pd) return;
    auto& list = pd->mPvpResultSendCachedList();
    if (paused) {
        AddPvpResultCache({.isFailMsgByNet = false, .isWin = false, .currentAppOpenID = AppSession::AppOpenID});
        eng::Log::Info("触发PvpResultSendCached add");
        return;
    }
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i].isFailMsgByNet && list[i].currentAppOpenID == AppSession::AppOpenID) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            eng::Log::Info("触发PvpResultSendCached remove");
        }
    }
    pd->Save();
}

void PMRumoMgr::AddPvpResultCache(PvpResultSendCached entry) {
    auto* pd = PlayerSave_PlayerDataManager::InstanceNotAutoCreate();
    if (!pd) return;
    auto& list = pd->mPvpResultSendCachedList();
    list.push_back(std::move(entry));
    while (list.size() > kMaxCachedResults) list.erase(list.begin());
    pd->Save();
}

eng::Task<void> PMRumoMgr::CheckAndSendPvpCachedResult() {
    auto* pd = PlayerSave_PlayerDataManager::InstanceNotAutoCreate();
    if (!pd) co_return;
    eng::Handle<PlayerSave_PlayerDataManager> owner(pd);
    auto& saved = pd->mPvpResultSendCachedList();
    if (saved.empty()) co_return;
    // Appends elsewhere are not capped: the oldest beyond the cap are given up here.
    if (saved.size() > kMaxCachedResults) {
        eng::Log::Warning(
            eng::Format("{0} unsent duel results, the oldest beyond {1} dropped", saved.size(), kMaxCachedResults));
        saved.erase(saved.begin(), saved.end() - static_cast<std::ptrdiff_t>(kMaxCachedResults));
    }
    // A copy to walk: the live list may change while a post is on its way.
    std::vector<PvpResultSendCached> pending = saved;
    auto* g = GlobalDataManager::Instance();
    std::string id = g ? g->UserID() : "", name = g ? g->UserName().value_or("") : "";
    std::string country = g ? GlobalDataManager::CountryLanguage() : "";
    for (std::size_t i = pending.size(); i-- > 0;) {
        const PvpResultSendCached entry = pending[i];
        bool ok = co_await ZelmorRankHelper::PostPvpResultData(id, name, entry.isWin, country);
        if (!owner.Get()) co_return;
        if (!ok) {
            eng::Log::Info("从缓存中发送该玩家的PVP结果失败,下次再发!");
            continue;
        }
        auto& list = owner->mPvpResultSendCachedList();
        auto same = [&entry](const PvpResultSendCached& e) {
            return e.isFailMsgByNet == entry.isFailMsgByNet && e.isWin == entry.isWin &&
                   e.currentAppOpenID == entry.currentAppOpenID;
        };
        if (auto it = std::find_if(list.rbegin(), list.rend(), same); it != list.rend())
            list.erase(std::next(it).base());
        eng::Log::Info(eng::Format("成功从缓存中发送该玩家的PVP结果,isWin:{0};isFailMsgByNet:{1}",
                                   entry.isWin ? "True" : "False", entry.isFailMsgByNet ? "True" : "False"));
    }
    if (owner.Get()) owner->Save();
}

void PMRumoMgr::CheckAndSendPvpCachedResultOnce() {
    if (resentForLaunch_ && *resentForLaunch_ == AppSession::AppOpenID) return;
    resentForLaunch_ = AppSession::AppOpenID;
    (void)CheckAndSendPvpCachedResult();
}
