/*
 * Carries one box's events between the local game and the other player. Outgoing methods pack
 * their arguments and go through BoxModel_RPC; incoming calls are checked in OnRemoteCall and
 * passed to the On... methods, which hand them to the manager. The computer opponent's pieces call
 * those same On... methods directly, so both kinds of opponent share one path from there.
 * OnSerialize exchanges whole-box snapshots beside the calls, and GameOver settles who decides the
 * result. Everything depends on the manager set by Attach; without it the methods do nothing or
 * report failure.
 */
#include "duel/ShowBoxModel.h"

#include "duel/DuelPayloads.h"
#include "duel/PMClassPoolManger.h"
#include "duel/PMRumoMgr.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/NetObject.h"
#include "play/GameMediation.h"
#include "services/PlumoraEvent.h"
#include "ui/WaitingHelper.h"

namespace {

using Kind = eng::RoomValue::Kind;

// Checks count and kinds together, in order. The dispatcher dereferences typed arguments right
// after this check, so each branch that reads arguments must pass it first.
bool Shaped(const std::vector<eng::RoomValue>& args, std::initializer_list<Kind> kinds) {
    if (args.size() != kinds.size()) return false;
    std::size_t i = 0;
    for (Kind k : kinds)
        if (args[i++].GetKind() != k) return false;
    return true;
}

// Range-checks the number before the cast, so a value from the network cannot become an enum value
// outside 0 to Leave; out is left unchanged on failure.
bool WinType(int32_t v, GameWinType& out) {
    if (v < 0 || v > static_cast<int32_t>(GameWinType::Leave)) return false;
    out = static_cast<GameWinType>(v);
    return true;
}

}  // namespace

// Must come before InitByAI, which needs the manager. A null object leaves the box unbound, as in
// a computer opponent's duel.
void ShowBoxModel::Attach(PMRumoMgr& manager, eng::NetObject* object) {
    manager_ = eng::Handle<PMRumoMgr>(&manager);
    if (object) object->Bind(this);
}

void ShowBoxModel::InitByAI() {
    ai_ = true;
    eng::Log::Info("AI ShowBoxModel实例");
    if (PMRumoMgr* m = manager_.Get()) m->UseBotBox(*this);
}

// A bound box takes the answer from its network object; an unbound one counts as own only after
// InitByAI.
bool ShowBoxModel::IsMine() const { return BoundObject() ? BoundObject()->IsMine() : ai_; }

bool ShowBoxModel::BoxModel_RPC(const std::string& methodName, eng::CallTarget target,
                                std::vector<eng::RoomValue> parameters) {
    PMRumoMgr* m = manager_.Get();
    // In a duel against the computer this refuses each call, so the sending methods can be used
    // without asking who the opponent is.
    if (!m || m->PlayerIdentity() != PvpPlayerIdentity::RealPeople || !BoundObject()) return false;
    return BoundObject()->Call(methodName, target, std::move(parameters));
}

// Ends the own side's duel and finds its verdict. Against the computer, or when the other player
// has left, the result is confirmed locally at once. Between two connected players the master
// client judges: it does so directly, while the other one sends its claim and waits.
void ShowBoxModel::GameOver(const GameOverPassData& data) {
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    PlumoraEvent::Player_PerRound_Time(m->GameTime());
    eng::Log::Warning(eng::Format("本局游戏时间{0}", m->GameTime()));
    EndGame();
    if (m->PlayerIdentity() == PvpPlayerIdentity::AI) {
        eng::Log::Info("GameOver AI模式结束");
        m->OnGameOverLocalConfirm(data.IsLocalWin, data.gameWinType);
        PlumoraEvent::Player_pvp_Victory(data.IsLocalWin);
        return;
    }
    if (data.IsOtherPlayerLeave) {
        eng::Log::Info("GameOver 玩家结束");
        // The opponent's departure counts as a win, whatever IsLocalWin says.
        m->OnGameOverLocalConfirm(true, data.gameWinType);
        return;
    }
    WaitingHelper::Show();
    // The own end is noted before any judging starts, so the manager already has it when a verdict
    // is made.
    m->NoteOwnEnd(data);
    if (m->IsConnectedToMaster() && m->Client() && m->Client()->InRoom()) {
        // The judge takes the result from the master's point of view, hence the inversion when the
        // other client reports. If that client lost, its IsLocalWin is false and it sends true,
        // meaning the master won. Waiting for the verdict starts only when the call was accepted
        // for sending.
        if (m->IsMasterClient()) {
            m->MakeGameOverJudge(data.IsLocalWin, data.gameWinType, m->Client()->CurrentRoom()->selfActor);
        } else if (BoxModel_RPC(
                       "MakeGameOverJudge", eng::CallTarget::Others,
                       {eng::RoomValue(!data.IsLocalWin), eng::RoomValue(static_cast<int32_t>(data.gameWinType))})) {
            m->AwaitVerdict();
        }
    } else {
        eng::Log::Info("在判断胜负的时候自己断网了,算输");
        // Without a room connection nobody can judge, so the player who is cut off takes the loss.
        m->OnGameOverLocalConfirm(false, data.gameWinType);
    }
    ++count3;
}

void ShowBoxModel::PlumoraGenerate(const PlumoraData& pmData, bool isNew) {
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    m->NoteOwnSpawn(pmData);
    // The payload buffer and byte vector are reused members, shared with GadgetUse; the bytes must
    // be handed to the call before either method writes again.
    DuelPayloads::WriteSpawn(genbitBuffer, pmData, isNew, genbits);
    length2 += static_cast<int>(genbits.size());
    ++count2;
    BoxModel_RPC("_OnPlumoraGenerate", eng::CallTarget::Others, {eng::RoomValue(genbits)});
    ++count3;
    if (isNew) ++count4;
}

void ShowBoxModel::PlumoraMerge(const std::string& otherID, const std::string& selfID, int mergerTime) {
    BoxModel_RPC("OnPlumoraMerge", eng::CallTarget::Others,
                 {eng::RoomValue(otherID), eng::RoomValue(selfID), eng::RoomValue(int32_t{mergerTime})});
    ++count3;
}

void ShowBoxModel::PlumoraDestroy(const std::string& pmId) {
    BoxModel_RPC("OnPlumoraDestroy", eng::CallTarget::Others, {eng::RoomValue(pmId)});
}

void ShowBoxModel::GadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum,
                             eng::Vec2 pos) {
    DuelPayloads::WriteGadgetPos(genbitBuffer, pos, genbits);
    BoxModel_RPC("_OnGadgetUse", eng::CallTarget::Others,
                 {eng::RoomValue(gadgetID), eng::RoomValue(pmID), eng::RoomValue(static_cast<uint8_t>(useEnum)),
                  eng::RoomValue(genbits)});
}

void ShowBoxModel::OnGameStart() {
    if (PMRumoMgr* m = manager_.Get()) m->OtherSide().GameStart.Invoke();
}

void ShowBoxModel::OnPlumoraGenerate(const PlumoraData& pmData, bool isNew) {
    // Passing ai_ along tells the manager whether the notice came from the computer's local box or
    // over the network; the merge, removal and gadget notices do the same.
    if (PMRumoMgr* m = manager_.Get()) m->HearOtherSpawn(pmData, isNew, ai_);
}

void ShowBoxModel::OnPlumoraMerge(const std::string& otherID, const std::string& selfID, int ramTime) {
    if (PMRumoMgr* m = manager_.Get()) m->HearOtherMerge(otherID, selfID, ramTime, ai_);
}

void ShowBoxModel::OnPlumoraDestroy(const std::string& pmId) {
    if (PMRumoMgr* m = manager_.Get()) m->HearOtherRemoval(pmId, ai_);
}

void ShowBoxModel::OnGadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum,
                               eng::Vec2 pos) {
    if (PMRumoMgr* m = manager_.Get()) m->HearOtherGadget(gadgetID, pmID, useEnum, pos, ai_);
}

// Writes the own box's snapshot or reads the opponent's, depending on the stream's direction. Once
// the duel is over both directions stop, so a late snapshot cannot move pieces any more.
void ShowBoxModel::OnSerialize(eng::SerializeStream& stream, const eng::RoomMessageInfo& info) {
    PMRumoMgr* m = manager_.Get();
    if (!m || m->PlayState() == GameState::over) return;
    if (stream.IsWriting()) {
        // Without a shown duel window there are no pieces to collect, and nothing is sent.
        if (!synchrodata) return;
        // The map is scratch space for both directions: it is emptied before being filled, so
        // pieces gone since the last snapshot do not linger.
        server_PmDic.clear();
        synchrodata->SyncPlumoraData(server_PmDic);
        DuelPayloads::WriteSnapshot(bitBuffer, server_PmDic, bits);
        server_PmDic.clear();
        stream.Send(eng::RoomValue(bits));
        length1 += static_cast<int>(bits.size());
        ++count1;
        return;
    }
    if (!FromOwner(info)) return;
    eng::RoomValue v = stream.Receive();
    if (!v.Bytes()) {
        eng::Log::Warning("snapshot without its bytes dropped");
        return;
    }
    auto snapshot = DuelPayloads::ReadSnapshot(bitBuffer, *v.Bytes());
    if (!snapshot) {
        eng::Log::Warning(eng::Format("malformed snapshot of {0} bytes dropped", v.Bytes()->size()));
        return;
    }
    // A repeated id is logged but does not reject the snapshot; the entries that were read are
    // still applied.
    for (const auto& key : snapshot->duplicates) eng::Log::Error("snapshot repeats id " + key);
    server_PmDic = std::move(snapshot->entries);
    m->OtherSide().UpdateLocal.Invoke(server_PmDic);
    // The entries last only for the notice above, so listeners must copy what they want to keep.
    server_PmDic.clear();
}

bool ShowBoxModel::FromOwner(const eng::RoomMessageInfo& info) const {
    const eng::NetObject* o = BoundObject();
    // Three conditions hold together: the box is bound, it is a copy, and the sender owns it. The
    // computer's unbound box therefore accepts nothing from the network.
    return o && !o->IsMine() && info.sender == o->Owner();
}

// Decides by method name what a remote call does. Each branch validates its arguments completely
// before acting, and a call that fails is logged and dropped without effect.
void ShowBoxModel::OnRemoteCall(const std::string& method, const std::vector<eng::RoomValue>& args,
                                const eng::RoomMessageInfo& info) {
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    auto drop = [&](const char* why) {
        eng::Log::Warning(eng::Format("remote call {0} from actor {1} dropped: {2}", method, info.sender, why));
    };
    GameWinType winType{};
    // Verdict calls concern the whole duel rather than one box, so they are handled before the
    // owner check; the sender's number goes along for the manager to use.
    if (method == "MakeGameOverJudge" || method == "OnGameOverJudgeResult") {
        if (!Shaped(args, {Kind::Bool, Kind::Int}) || !WinType(*args[1].Int(), winType)) return drop("arguments");
        if (method == "MakeGameOverJudge")
            m->MakeGameOverJudge(*args[0].Bool(), winType, info.sender);
        else
            m->OnGameOverJudgeResult(*args[0].Bool(), winType, info.sender);
        return;
    }
    // Box notices describe the sender's own box: only its copy here, only from its owner.
    if (!FromOwner(info)) return drop("not the box owner");
    // Receives parsed ids merely to prove they are well formed; the original strings are what is
    // passed on.
    uint16_t id = 0;
    if (method == "_OnPlumoraGenerate") {
        if (!Shaped(args, {Kind::Bytes})) return drop("arguments");
        auto spawn = DuelPayloads::ReadSpawn(genbitBuffer, *args[0].Bytes());
        if (!spawn) return drop("malformed payload");
        // The level comes from the other client, so it is bounded before any listener can use it.
        if (spawn->data.level < 1 || spawn->data.level > 11) return drop("level outside 1 to 11");
        // The record is the pool's again once the notice is raised: listeners copy what they keep.
        ClassPoolManager<PlumoraData>& pool = PMClassPoolManger::Instance()->PMDataPool;
        PlumoraData* record = pool.TakeOut();
        if (!record) return drop("no spawn record");
        *record = spawn->data;
        OnPlumoraGenerate(*record, spawn->isNew);
        pool.PutBack(record);
    } else if (method == "OnPlumoraMerge") {
        if (!Shaped(args, {Kind::String, Kind::String, Kind::Int}) || !ParsePieceId(*args[0].String(), id) ||
            !ParsePieceId(*args[1].String(), id))
            return drop("arguments");
        OnPlumoraMerge(*args[0].String(), *args[1].String(), *args[2].Int());
    } else if (method == "OnPlumoraDestroy") {
        if (!Shaped(args, {Kind::String}) || !ParsePieceId(*args[0].String(), id)) return drop("arguments");
        OnPlumoraDestroy(*args[0].String());
    } else if (method == "_OnGadgetUse") {
        if (!Shaped(args, {Kind::String, Kind::String, Kind::Byte, Kind::Bytes}) ||
            !ParsePieceId(*args[0].String(), id) || !ParsePieceId(*args[1].String(), id))
            return drop("arguments");
        uint8_t phase = *args[2].Byte();
        // Only 1, 2 and 4 pass, so a phase of 3 is dropped before the cast.
        if (phase != 1 && phase != 2 && phase != 4) return drop("phase");
        auto pos = DuelPayloads::ReadGadgetPos(genbitBuffer, *args[3].Bytes());
        if (!pos) return drop("malformed payload");
        OnGadgetUse(*args[0].String(), *args[1].String(), static_cast<GadgetUseEnum>(phase), *pos);
    } else if (method == "OnGameStart") {
        if (!args.empty()) return drop("arguments");
        OnGameStart();
    } else if (method == "OnGameNoContest") {
        if (!Shaped(args, {Kind::String})) return drop("arguments");
        m->OnOtherEndedWithoutResult(*args[0].String());
    } else if (method == "OnGameOverJudgeAccepted") {
        if (!args.empty()) return drop("arguments");
        m->OnOtherTookVerdict();
    } else {
        drop("unknown method");
    }
}

void ShowBoxModel::EndGame() {
    // After destruction the summary is skipped, which keeps a late call from touching the counters
    // or pools.
    if (isDestroy) return;
    server_PmDic.clear();
    PMRumoMgr* m = manager_.Get();
    eng::Log::Info(
        eng::Format("duel traffic: {0} bytes; snapshots {1} ({2} bytes), spawns {3} ({4} bytes), calls {5}, drops {6}, "
                    "total time {7}",
                    length1 + length2, count1, length1, count2, length2, count3, count4, m ? m->TotalTime() : 0));
    length1 = count1 = length2 = count2 = count3 = count4 = 0;
    // Asks for the pools without creating them, since a usage report alone is no reason to make
    // one.
    if (auto* pools = PMClassPoolManger::InstanceNotAutoCreate()) pools->DebugingUsage();
}

void ShowBoxModel::OnDestroy() {
    isDestroy = true;
    // Unbinding keeps the network object from calling an observer that is gone.
    if (eng::NetObject* o = BoundObject()) o->Bind(nullptr);
}
