// The duel manager's duel itself: the load and start handshake, the service clock, the judged end and the
// unsent results.
#include <algorithm>
#include <cmath>

#include "app/AppSession.h"
#include "app/GameManager.h"
#include "config/ConfigController.h"
#include "duel/AIGameEvent.h"
#include "duel/DuelEvent.h"
#include "duel/PMRumoMgr.h"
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
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/WaitingHelper.h"

namespace {

int32_t Diff(int32_t a, int32_t b) { return DuelClock::Diff(a, b); }

constexpr const char* kNoContestText = "This duel counts for nobody: the other game's moves could not be true.";
constexpr const char* kNoContestToldText = "This duel counts for nobody: the other game could not accept its end.";

// Without a game manager this reads as PMPVPMatchType::None and gives "None";
// InstanceNotAutoCreate is used so that asking for a log name does not bring a manager into being.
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

// The order matters: the new load number makes the steps of an earlier load stale, then the duel's
// rules and judge are renewed, then the old own box goes before its successor is requested. The
// rest runs in LoadGameSteps, which waits for the ready flags of both boxes.
void PMRumoMgr::LoadGame() {
    LoadingHelper::Show();
    const int generation = handshake_.NewLoad();
    // Zero means that no start time is agreed yet. A value left from an earlier duel would let the
    // last wait in LoadGameSteps end at once.
    clock.onlineStartTime = 0;
    BeginDuel();
    DestroyOwnBox(true);
    if (!Client() || !Client()->Instantiate(ShowBoxModel::kTemplate)) eng::Log::Error("LoadGame: ShowBoxModel refused");
    (void)LoadGameSteps(generation);
}

// Every load starts a duel of its own: the rules read again, the judge and the end's waits fresh.
void PMRumoMgr::BeginDuel() {
    rules = DuelRules::FromConfig();
    // A positive duelSeconds_ replaces the configured base time, while zero or less leaves it.
    // This has to come before judge.Begin, which is given the finished rules.
    if (duelSeconds_ > 0) rules.baseSeconds = duelSeconds_;
    judge.Begin(rules);
    verdict_.Reset();
}

// Takes the box out of ownBoxModelData first, then destroys it by one of two ways. Even with
// overNetwork set, a box without a network object, or a manager without a client, falls to the
// local branch and only the node is destroyed. Without an own box nothing happens.
void PMRumoMgr::DestroyOwnBox(bool overNetwork) {
    ShowBoxModel* box = ownBoxModelData.iPMLocalMethods.Get();
    if (!box) return;
    ownBoxModelData.Clear();
    eng::NetObject* object = box->BoundObject();
    if (overNetwork && object && Client()) {
        Client()->Destroy(*object);
    } else if (eng::Node* n = box->GetNode()) {
        eng::Node::Destroy(n);
    }
}

// Three waits in a row: both boxes ready, the other side's game loaded, the agreed start time
// passed. After each, a stale load returns silently, while a late one goes to HandshakeTimedOut.
// Stale is tested first, so a replaced load cannot disconnect the one that followed it.
eng::Task<void> PMRumoMgr::LoadGameSteps(int generation) {
    eng::Handle<PMRumoMgr> self(this);
    // Computed once, so the three waits share one time budget instead of getting a full one each.
    // Real time keeps it independent of the game's time scale.
    double deadline = eng::Time::realtimeSinceStartup() + kHandshakeTimeoutMs / 1000.0;
    // True when this load is over: left, replaced, or the manager gone.
    auto stale = [self, generation] {
        // The handle is resolved anew on each call because the manager can be destroyed while the
        // coroutine is suspended.
        PMRumoMgr* m = self.Get();
        return !m || !m->handshake_.Current(generation) || AppSession::IsDestroy;
    };
    auto late = [deadline] { return eng::Time::realtimeSinceStartup() > deadline; };
    auto bothReady = [self, stale, late] {
        // stale() must stay first: it is true when the manager is gone, and the short circuit then
        // keeps self-> from being reached with a null handle. The two later waits rely on the same
        // order.
        return stale() || late() || (self->ownBoxModelData.isReady && self->otherBoxModelData.isReady);
    };
    co_await eng::WaitUntil(bothReady);
    if (stale()) co_return;
    if (late()) {
        self->HandshakeTimedOut();
        co_return;
    }
    PMRumoMgr* m = self.Get();
    // This clears pMEvent before wiring it, so it has to precede ShowDuelWindow; subscriptions
    // made by a handler of DuelEvent::Started would otherwise be lost.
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
    // Only the master picks the start time. Its event goes to the others alone, so the master
    // feeds the returned value to its own clock.
    if (m->IsMasterClient()) m->OnServerTimeInit(m->SendGamePlayStartServerTimeEvent());

    auto started = [self, stale, late] {
        if (stale() || late()) return true;
        PMRumoMgr* mm = self.Get();
        // Both parts are needed: a start time must have been agreed, and the service clock must
        // have moved past it, so that both sides begin by the same clock and not by when their
        // loading ended.
        return mm->clock.onlineStartTime != 0 && mm->Client() &&
               Diff(mm->Client()->ServerTimestamp(), mm->clock.onlineStartTime) > 0;
    };
    co_await eng::WaitUntil(started);
    if (stale()) co_return;
    m = self.Get();
    if (m->clock.onlineStartTime == 0 || late()) {
        m->HandshakeTimedOut();
        co_return;
    }
    // Set last, because these two states open the judging. Before them a claim from the other side
    // is dropped by MakeGameOverJudge and a verdict is ignored by OnGameOverJudgeResult.
    m->match_.State(ZelmorPvpState::Gaming);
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
    DuelEvent::Started.Invoke(*this, ai);
}

// The counterpart of LoadGame without a network: the box is a local node under the manager, and
// there is no handshake, only the fixed delays in LoadGameWithAISteps.
void PMRumoMgr::LoadGameWithAI() {
    LoadingHelper::Show();
    const int generation = handshake_.NewLoad();
    BeginDuel();
    // Taken before the delay, so the start lies in the past once the clock is set. Loaded at 42.7
    // s it is 42000, and a second later, at 43.7 s, the current reading is 43000.
    int32_t startTime = RealServerTimestamp();
    DestroyOwnBox(false);
    eng::Node* node = eng::Node::Create(ShowBoxModel::kTemplate, GetNode());
    auto* box = node->AddComponent<ShowBoxModel>();
    box->Attach(*this, nullptr);
    box->InitByAI();
    (void)LoadGameWithAISteps(generation, startTime);
}

// No deadline is needed here since nobody else is waited for, but each delay and each event is
// followed by a stale check.
eng::Task<void> PMRumoMgr::LoadGameWithAISteps(int generation, int32_t startTime) {
    eng::Handle<PMRumoMgr> self(this);
    auto stale = [self, generation] {
        PMRumoMgr* m = self.Get();
        return !m || !m->handshake_.Current(generation) || AppSession::IsDestroy;
    };
    co_await eng::Delay(1000);
    if (stale()) co_return;
    eng::Log::Info("AI在Game画面显示之前的coding,OnGameBeforeShow");
    AIGameEvent::OnGameBeforeShow.Invoke();
    // Handlers of the event run inside Invoke and may leave the duel or begin another load, so the
    // check made before it no longer holds.
    if (stale()) co_return;
    PMRumoMgr* m = self.Get();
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

// Routes the local player's moves to the own box. Clearing first means a second call does not send
// each move twice, but it also drops subscriptions made elsewhere. With a null box the events stay
// empty. The lambdas hold a handle, so a move raised after the box is destroyed does nothing.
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
    if (Client())
        Client()->RaiseEvent(OtherPlayerLoadGamePlaye_EventCode, eng::RoomValue(), eng::RoomReceivers::Others, true);
}

// Returns the time it sent, so that the caller starts its own clock from the very same number.
int32_t PMRumoMgr::SendGamePlayStartServerTimeEvent() {
    eng::Log::Info("等双方场景加载完毕后,发送一个约定的开始游戏时间");
    // The sum is made unsigned because the service time is a 32-bit counter that may wrap, and
    // signed overflow is undefined. One millisecond after 2147483647 thus comes out as
    // -2147483648, which is why start times are compared through Diff and not with a plain
    // less-than.
    int32_t start =
        static_cast<int32_t>(static_cast<uint32_t>(Client() ? Client()->ServerTimestamp() : 0) + kStartLeadMs);
    eng::RoomMap content;
    content.Set("onlineStartTime", eng::RoomValue(start));
    if (Client())
        Client()->RaiseEvent(GamePlayStartSeverTime_EventCode, eng::RoomValue(content), eng::RoomReceivers::Others,
                            true);
    return start;
}

// The drift is measured before clock.Start, so it describes the clock as it ran until now, not the
// one just set.
void PMRumoMgr::OnServerTimeInit(int32_t startTime) {
    int32_t r = RealServerTimestamp();
    CheckTime(r);
    clock.Start(startTime, r);
}

// Chooses the time source. Against a person it is the service's timestamp, or 0 without a client.
// Otherwise it is local real time cut to whole seconds but given in milliseconds, so 12.9 s reads
// 12000.
int32_t PMRumoMgr::RealServerTimestamp() {
    if (!match_.AgainstPerson())
        return static_cast<int32_t>(std::floor(eng::Time::realtimeSinceStartup())) * 1000;
    return Client() ? Client()->ServerTimestamp() : 0;
}

// Measures and records only: the difference is kept in clock.timetmp and a large one is logged,
// but the clock itself is corrected by the caller.
void PMRumoMgr::CheckTime(int32_t realTime) {
    int32_t d = Diff(Clock(), realTime);
    clock.timetmp = d;
    if (DuelClock::Drifted(d)) eng::Log::Warning(eng::Format("与服务器时间延迟为{0}ms", d));
}

void PMRumoMgr::ClockTick() {
    if (!clock.IsEnableServerTimeSync) return;
    // Between corrections the clock runs on frame time, unscaled so that a changed time scale does
    // not slow the duel. The cast drops fractions: sixty frames of 16.67 ms add 960 ms, not 1000,
    // and the snap below makes up for that.
    if (clock.Advance(static_cast<int>(eng::Time::unscaledDeltaTime() * 1000.f))) {
        int32_t r = RealServerTimestamp();
        // Must come before Snap, after which the clock would agree with the service and no drift
        // would be seen.
        CheckTime(r);
        clock.Snap(r);
    }
    CheckOpponentTimeOut();
}

void PMRumoMgr::ResetMergeTime() {
    mergeTime = 0;
    otherBoxModelData.mergeTime = 0;
    mergePMTime = 0;
}

// mergeTime is the running total and addTime only the latest grant: bonuses of 3 and then 5
// seconds leave 8 and 5.
void PMRumoMgr::AddMergeTimeByLevel(int level) {
    int s = rules.BonusSeconds(level);
    mergeTime += s;
    addTime = s;
    // The bonus text belongs to the duel effects; the value is kept for it in addTime.
}

// Returns the bonus of this one merge, not the total.
int PMRumoMgr::AddOwnMerge(int productLevel) {
    AddMergeTimeByLevel(productLevel);
    return addTime;
}

// Each call replaces the earlier time, so the latest top piece counts. ResultInputs hands this
// value on with the result.
int PMRumoMgr::NoteOwnTopPiece() {
    mergePMTime = GameTime();
    return mergePMTime;
}

IPMServerMethodsInterface* PMRumoMgr::OpponentBox() { return otherBoxModelData.showBoxModel.Get(); }

// The state goes to none first. From then on MakeGameOverJudge and OnGameOverJudgeResult both turn
// away whatever still arrives, so a late verdict cannot count a surrendered duel a second time.
void PMRumoMgr::Surrender() {
    SetOnlineState(GameOnlineState::none);
    BeforeLocalLose.Invoke();
    LeaveGame(true);
}

// otherBonus is the value accepted by HearOtherMerge, which against a person is the judge's figure
// and not the one the opponent reported.
DuelTally PMRumoMgr::Tally() const {
    return {.baseSeconds = rules.baseSeconds,
            .ownBonus = mergeTime,
            .otherBonus = otherBoxModelData.mergeTime,
            .ownBigPieces = ownBoxModelData.bigPMCount,
            .otherBigPieces = otherBoxModelData.bigPMCount};
}

// Against the bot one box plays both parts: it is the own box and also what OpponentBox returns.
void PMRumoMgr::UseBotBox(ShowBoxModel& box) {
    ownBoxModelData.iPMLocalMethods = eng::Handle<ShowBoxModel>(&box);
    ownBoxModelData.isReady = true;
    otherBoxModelData.showBoxModel = eng::Handle<ShowBoxModel>(&box);
}

void PMRumoMgr::NoteOwnSpawn(const PlumoraData& data) {
    if (data.level >= GameMediation::bigLevel) ++ownBoxModelData.bigPMCount;
}

// As in the other HearOther methods, a bot's move skips the judge, while a person's move must pass
// the matching Note method first. A refused move returns before the counter or the mirror changes.
void PMRumoMgr::HearOtherSpawn(const PlumoraData& data, bool isNew, bool fromBot) {
    if (!fromBot && !NoteOtherSpawn(data, isNew)) return;
    if (data.level >= GameMediation::bigLevel) ++otherBoxModelData.bigPMCount;
    otherBoxModelData.pMEvent.PlumoraGenerate.Invoke(data, isNew);
}

void PMRumoMgr::HearOtherMerge(const std::string& otherID, const std::string& selfID, int reportedTime,
                               bool fromBot) {
    std::optional<int> taken = fromBot ? std::optional<int>(reportedTime) : NoteOtherMerge(otherID, selfID, reportedTime);
    if (!taken) return;
    // Assigned, not added, because the notice carries a running total: after 5 and then 8 the
    // other side's bonus is 8, not 13.
    otherBoxModelData.mergeTime = *taken;
    otherBoxModelData.pMEvent.PlumoraMerge.Invoke(otherID, selfID, *taken);
}

void PMRumoMgr::HearOtherRemoval(const std::string& pmId, bool fromBot) {
    if (!fromBot && !NoteOtherRemoval(pmId)) return;
    otherBoxModelData.pMEvent.PlumoraDestroy.Invoke(pmId);
}

void PMRumoMgr::HearOtherGadget(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum,
                                eng::Vec2 pos, bool fromBot) {
    if (!fromBot && !NoteOtherGadget(gadgetID, pmID, useEnum)) return;
    otherBoxModelData.pMEvent.GadgetUse.Invoke(gadgetID, pmID, useEnum, pos);
}

// Without a configuration the bonus is 0, and addTime still changes to 0, so it does not keep the
// grant of an earlier merge.
void PMRumoMgr::AddMergeTimeByCon(int count) {
    auto* cfg = ConfigController::Instance();
    int s = cfg ? cfg->GetOnlineMergeTimeByCount(count) : 0;
    mergeTime += s;
    addTime = s;
}

// An honest opponent claims its own time-out; one that never does loses on the master's reading of its clock.
void PMRumoMgr::CheckOpponentTimeOut() {
    // ClockTick calls this again and again, so the guards also keep it to one ruling: once the
    // judge has judged or the state has left playing, it returns at once.
    if (!match_.AgainstPerson() || match_.State() != ZelmorPvpState::Gaming || judge.Judged() ||
        OnlineState() != GameOnlineState::playing || !IsMasterClient() || clock.onlineStartTime == 0)
        return;
    int otherLeft = SideRemainingMs(judge.OtherBonusSeconds());
    // Running out is not enough; the time left must fall below minus the grace, which gives the
    // opponent's own claim time to arrive.
    if (otherLeft < -kOpponentTimeOutGraceMs) {
        eng::Log::Warning("对方超时未结算,房主判定对方超时");
        // The master names itself as sender, so this is handled as its own claim, with true
        // meaning that the master wins.
        MakeGameOverJudge(true, GameWinType::TimeOut, Client()->CurrentRoom()->selfActor);
    }
}

// Returns the first player in the room other than this one, or 0 when there is no room or nobody
// else in it.
int32_t PMRumoMgr::OtherActor() const {
    const eng::RoomInfo* room = Client() ? Client()->CurrentRoom() : nullptr;
    if (!room) return 0;
    for (const auto& p : room->players)
        if (p.actor != room->selfActor) return p.actor;
    return 0;
}

// Tells whether the move may reach the mirror. A refusal by the judge ends the whole duel without
// a result, not just this move.
bool PMRumoMgr::NoteOtherSpawn(const PlumoraData& data, bool isNew) {
    // Two cases share this exit and the return value tells them apart: without a person opponent
    // the move passes unjudged, but once the duel is without a contest nothing passes.
    if (!match_.AgainstPerson() || verdict_.NoContest()) return !verdict_.NoContest();
    if (auto refused = judge.OtherSpawn(data.id, data.level, isNew)) {
        EndWithoutResult(*refused, true);
        return false;
    }
    return true;
}

bool PMRumoMgr::NoteOtherRemoval(const std::string& pmId) {
    if (!match_.AgainstPerson() || verdict_.NoContest()) return !verdict_.NoContest();
    uint16_t id = 0;
    // An id that cannot be parsed never reaches the judge and counts as a refusal of its own.
    std::optional<std::string> refused =
        ParsePieceId(pmId, id) ? judge.OtherRemoval(id) : std::optional<std::string>("removal of an unreadable id");
    if (refused) {
        EndWithoutResult(*refused, true);
        return false;
    }
    return true;
}

bool PMRumoMgr::NoteOtherGadget(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum) {
    if (!match_.AgainstPerson() || verdict_.NoContest()) return !verdict_.NoContest();
    uint16_t gadget = 0, piece = 0;
    if (!ParsePieceId(gadgetID, gadget) || !ParsePieceId(pmID, piece)) return true;
    if (auto refused = judge.OtherGadget(gadget, piece, useEnum)) {
        EndWithoutResult(*refused, true);
        return false;
    }
    return true;
}

// Gives the bonus total to use, or nothing when the merge must not be shown. The judge's figure
// goes before the reported one: if 12 is reported and the judge grants 9, the result is 9 with a
// warning, and the duel goes on.
std::optional<int> PMRumoMgr::NoteOtherMerge(const std::string& otherID, const std::string& selfID, int reportedTime) {
    if (verdict_.NoContest()) return std::nullopt;
    if (!match_.AgainstPerson()) return reportedTime;
    uint16_t removed = 0, kept = 0;
    if (!ParsePieceId(otherID, removed) || !ParsePieceId(selfID, kept)) {
        EndWithoutResult("merge notice with an unreadable id", true);
        return std::nullopt;
    }
    DuelJudge::MergeNote note = judge.OtherMerge(removed, kept, reportedTime);
    if (note.refused) {
        EndWithoutResult(*note.refused, true);
        return std::nullopt;
    }
    if (note.bonusSeconds != reportedTime)
        eng::Log::Warning(
            eng::Format("opponent reported {0} bonus seconds, {1} taken", reportedTime, note.bonusSeconds));
    return note.bonusSeconds;
}

void PMRumoMgr::NoteOwnEnd(const GameOverPassData& data) { judge.OwnEnd(data.IsLocalWin, data.gameWinType); }

// Notes the service time of the own claim. CheckVerdictWaits measures from it and ends the duel if
// no verdict comes.
void PMRumoMgr::AwaitVerdict() {
    if (Client()) verdict_.ClaimSent(Client()->ServerTimestamp());
}

// Run by the master on its own claims and on the other side's. isMasterWin is always seen from the
// master, whoever claims. A ruling that stands is not applied here but sent to both sides, and
// takes effect in OnGameOverJudgeResult.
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
    if (judge.Judged() || OnlineState() == GameOnlineState::onlinewin || OnlineState() == GameOnlineState::onlinelose) {
        eng::Log::Error("已经裁决过了,不应该出现的情况");
        return;
    }
    const eng::RoomInfo* room = Client()->CurrentRoom();
    bool own = senderActor == room->selfActor;
    // An own claim skips this test. Any other must come from the opponent of this room, and while
    // the match is in Gaming.
    if (!own && (senderActor != OtherActor() || match_.State() != ZelmorPvpState::Gaming)) {
        eng::Log::Warning(eng::Format("claim from actor {0} outside this duel dropped", senderActor));
        return;
    }
    Ruling ruling = judge.Claim(own, isMasterWin, gameWinType, RamTime());
    if (ruling.kind == Ruling::Kind::Ignored) {
        eng::Log::Error("已经裁决过了,不应该出现的情况");
        return;
    }
    if (ruling.kind == Ruling::Kind::NoContest) {
        eng::Log::Warning("implausible claim refused: " + ruling.reason);
        EndWithoutResult(ruling.reason, true);
        return;
    }
    ShowBoxModel* box = ownBoxModelData.iPMLocalMethods.Get();
    std::vector<eng::RoomValue> args{eng::RoomValue(isMasterWin), eng::RoomValue(static_cast<int32_t>(gameWinType))};
    // AllThroughServer includes the sender, so the master normally applies its verdict when the
    // call comes back. Only a missing box or a failed send applies it directly, with the own actor
    // as sender, which meets the master check there.
    if (!box || !box->BoxModel_RPC("OnGameOverJudgeResult", eng::CallTarget::AllThroughServer, std::move(args))) {
        eng::Log::Error("verdict could not be sent; applied here");
        OnGameOverJudgeResult(isMasterWin, gameWinType, room->selfActor);
    }
}

void PMRumoMgr::OnGameOverJudgeResult(bool isMasterWin, GameWinType gameWinType, int32_t senderActor) {
    bool master = IsMasterClient();
    eng::Log::Info(eng::Format("收到裁决结果,isMasterWin:{0},isMaster:{1}", isMasterWin ? "True" : "False",
                               master ? "True" : "False"));
    const eng::RoomInfo* room = Client() ? Client()->CurrentRoom() : nullptr;
    // A duel against the bot needs no room, so the sender is checked only against a person.
    if (match_.AgainstPerson() && (!room || senderActor != room->masterActor)) {
        eng::Log::Warning(eng::Format("verdict from actor {0}, not the master: ignored", senderActor));
        return;
    }
    if (verdict_.Applied() || verdict_.NoContest() || OnlineState() != GameOnlineState::playing) {
        eng::Log::Warning("verdict outside a running duel, or a second one: ignored");
        return;
    }
    const bool person = match_.AgainstPerson();
    if (person && !master) {
        // The master's word is weighed against this side's own box and its mirror of the master's.
        Ruling ruling = judge.Verdict(isMasterWin, gameWinType, RamTime());
        if (ruling.kind == Ruling::Kind::NoContest) {
            eng::Log::Warning("verdict refused: " + ruling.reason);
            EndWithoutResult(ruling.reason, true);
            return;
        }
    }
    // Turns the master's view into the local one: with isMasterWin true the master wins and the
    // other side gets false. Against the bot the value is already the local one.
    bool isLocalWin = !person ? isMasterWin : (master ? isMasterWin : !isMasterWin);
    OnGameOverLocalConfirm(isLocalWin, gameWinType);
    // The acknowledgement goes out only after the verdict has been applied; a refused one has
    // returned above without it.
    if (person && !master)
        if (ShowBoxModel* box = ownBoxModelData.iPMLocalMethods.Get())
            box->BoxModel_RPC("OnGameOverJudgeAccepted", eng::CallTarget::Others, {});
}

void PMRumoMgr::OnGameOverLocalConfirm(bool isLocalWin, GameWinType gameWinType) {
    // One end per duel: a second (a late claim of the own box, a duel already without a result) changes
    // nothing, so a duel is never counted twice.
    if (verdict_.Applied()) {
        eng::Log::Warning("a second end of the same duel ignored");
        return;
    }
    eng::Log::Info(eng::Format("执行本地结算结果,isLocalWin:{0}", isLocalWin ? "True" : "False"));
    // Marked as applied before any event is raised, so a handler that brings about another end is
    // stopped by the check above.
    verdict_.Apply(RealServerTimestamp());
    // ResultInputs reads the win from this state, so it has to be set before the handlers below
    // can ask for the result.
    SetOnlineState(isLocalWin ? GameOnlineState::onlinewin : GameOnlineState::onlinelose);
    GameMediation::m_GameWinType(gameWinType);
    match_.State(ZelmorPvpState::Over);
    // Raised for a win as well as for a loss, and by Surrender and EndWithoutResult too.
    BeforeLocalLose.Invoke();
    eng::Handle<PMRumoMgr> self(this);
    auto finished = [] {
        WaitingHelper::Hide();
        AIGameEvent::OnGameBoomOver.Invoke();
    };
    // A win plays the opponent's mirror first and then the own view; a loss plays the own view
    // alone. A step without a listener is passed over, so the chain still reaches OnGameBoomOver.
    if (isLocalWin) {
        // May run long after this method has returned, so it goes through the handle. If the
        // manager is gone, the chain finishes at once.
        auto afterMirror = [self, finished] {
            WaitingHelper::Hide();
            PMRumoMgr* m = self.Get();
            if (m && !m->LocalBoxViewBoom.Empty())
                m->LocalBoxViewBoom.Invoke(false, [] { AIGameEvent::OnGameBoomOver.Invoke(); });
            else
                finished();
        };
        if (!otherBoxModelData.pMEvent.OtherBoxViewBoom.Empty())
            otherBoxModelData.pMEvent.OtherBoxViewBoom.Invoke(afterMirror);
        else
            afterMirror();
    } else {
        if (!LocalBoxViewBoom.Empty())
            LocalBoxViewBoom.Invoke(true, finished);
        else
            finished();
    }
}

// Stops a duel so that it counts for neither side; repeated calls return at the first check.
// tellOther is false when the other side brought the news, which keeps the two from sending it
// back and forth and also picks the text shown.
void PMRumoMgr::EndWithoutResult(const std::string& reason, bool tellOther) {
    bool judgedHere = false;
    if (!verdict_.EndWithoutResult(judgedHere)) return;
    eng::Log::Warning("duel ends without a result: " + reason);
    // Sent before anything is torn down, since it needs the own box and the connection.
    if (tellOther)
        if (ShowBoxModel* box = ownBoxModelData.iPMLocalMethods.Get())
            box->BoxModel_RPC("OnGameNoContest", eng::CallTarget::Others, {eng::RoomValue(reason)});
    clock.Stop();
    CancelLoad();
    // A verdict applied already has counted the duel; one not yet applied never will.
    if (!judgedHere) SetOnlineState(GameOnlineState::none);
    match_.State(ZelmorPvpState::Over);
    WaitingHelper::Hide();
    LoadingHelper::Hide();
    BeforeLocalLose.Invoke();
    DuelEvent::WithoutResult.Invoke(reason);
    eng::Handle<PMRumoMgr> self(this);
    // The room is left only when the player presses the button, by which time the manager may be
    // gone, hence the handle.
    MessageBoxHealper::Show_OneButtonMSGBos(
        LocalizationMgr::GetString(tellOther ? kNoContestText : kNoContestToldText),
        [self] {
            if (PMRumoMgr* m = self.Get()) {
                m->LeaveGame(false);
                m->BackToWelcomeWindow();
            }
        },
        false);
}

void PMRumoMgr::OnOtherEndedWithoutResult(const std::string& reason) {
    eng::Log::Warning("the other side ended the duel without a result: " + reason);
    // Also after a verdict applied here: its post, if still waiting, never goes.
    const ZelmorPvpState state = match_.State();
    // A match in Over passes only if a verdict was applied here; with no verdict applied, news for
    // a duel that is not matched or running is dropped.
    if (state != ZelmorPvpState::Gaming && state != ZelmorPvpState::AlreadyMatch && !verdict_.Applied()) return;
    EndWithoutResult(reason, false);
}

// The acknowledgement releases the held post, if there is one; otherwise RunPendingPost does
// nothing.
void PMRumoMgr::OnOtherTookVerdict() {
    verdict_.OtherTook();
    RunPendingPost();
}

// Runs the post at once or leaves it with verdict_. A held one is released later by
// OnOtherTookVerdict or by CheckVerdictWaits, so the result goes out once the other side has
// accepted the verdict or the wait is over.
void PMRumoMgr::WhenVerdictStands(std::function<void()> post) {
    // Only a verdict this master sent waits for the other side; an end without one has nobody to ask.
    const bool waits = match_.AgainstPerson() && IsMasterClient() &&
                       verdict_.VerdictApplied() && !IsOtherLeavedRoom();
    if (verdict_.Hold(std::move(post), waits)) RunPendingPost();
}

// The win and the match kind are fixed now, but mergePMTimeMs is a function that reads the manager
// when it is called, and gives 0 if there is none by then.
ZelmorRankHelper::PvpResultInputs PMRumoMgr::ResultInputs() const {
    return {.randomMatch = match_.EnteredBy() == PvpPlayerRoomIdentity::Rand,
            .won = OnlineState() == GameOnlineState::onlinewin,
            .mergePMTimeMs = [] {
                return PMRumoMgr::Instance() ? int64_t{PMRumoMgr::Instance()->mergePMTime} : int64_t{0};
            }};
}

void PMRumoMgr::RunPendingPost() {
    if (auto post = verdict_.TakePost()) post();
}

// Waits of the end that the service clock bounds: a claim without a verdict, a post whose verdict the other
// side never acknowledged.
void PMRumoMgr::CheckVerdictWaits() {
    if (!Client()) return;
    const int32_t now = Client()->ServerTimestamp();
    // Checked first, and it returns: a duel ended here for want of a verdict has no post to settle
    // in the same pass.
    if (verdict_.ClaimTimedOut(now)) {
        EndWithoutResult("no verdict came for the own claim", true);
        return;
    }
    if (verdict_.SettleDue(now, IsOtherLeavedRoom())) RunPendingPost();
}

void PMRumoMgr::OnApplicationPause(bool paused) {
    eng::Log::Info(eng::Format("OnApplicationPause:{0}", paused ? "True" : "False"));
    // Only a running duel from a random match is handed to the cache; pauses in room duels or
    // outside play leave it alone.
    if (OnlineState() != GameOnlineState::playing || match_.EnteredBy() != PvpPlayerRoomIdentity::Rand) return;
    DuelResultCache::OnPause(paused);
}
