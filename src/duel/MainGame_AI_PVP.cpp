/*
 * Runs the computer opponent's box and makes it report as a person's would. Init wires the drop
 * and lose-line events, UseOwner supplies the duel and EnableAI starts play; from then on Update
 * sends snapshots, passes the highest piece to the lose line and watches the clock. Drops and
 * snapshots go to the opponent side's hub, while a loss goes to the own side's hub as a local win.
 */
#include "duel/MainGame_AI_PVP.h"

#include "app/ZelmorDebug.h"
#include "duel/Cloud_AICtr.h"
#include "duel/IDuelOwner.h"
#include "duel/PMEvent.h"
#include "duel/rules/DuelRules.h"
#include "duel/Plumora_AI.h"
#include "engine/scene/CloneFields.h"
#include "play/Cloud.h"
#include "play/Img_loseCtr.h"
#include "player/GlobalDataManager.h"
#include "services/PlumoraEvent.h"

// Timer, subscriptions and owner are not taken over, so a copy needs its own Init and UseOwner.
// WantUpdate is repeated because the default constructor does not run for a copy.
MainGame_AI_PVP::MainGame_AI_PVP(const MainGame_AI_PVP& other) : Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void MainGame_AI_PVP::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// A second call would add the subscriptions again, and one drop would then be reported twice.
void MainGame_AI_PVP::Init() {
    timer_Update = std::make_unique<Timer_Stopwatch>(kSnapshotSeconds);
    if (Cloud* c = cloud.Get()) {
        c->isPlayDropSound = false;
        c->InitSet(plumora_AI.Get());
        subscriptions_.push_back(c->onDropPlumora.Subscribe([this](Plumora* pm) { OnDropPlumora(pm); }));
    }
    if (Cloud_AICtr* hand = cloud_Controller.Get()) hand->Init();
    if (Img_loseCtr* line = img_LoseCtr.Get())
        subscriptions_.push_back(line->onDead.Subscribe([this] { AILose(GameWinType::CrossLine); }));
}

// The duel is held as a bare pointer and must outlive its use here and in the pieces; the frame is
// shared among them.
void MainGame_AI_PVP::UseOwner(IDuelOwner* duel, std::shared_ptr<const DuelBoxFrame> frame) {
    owner = duel;
    auto hand = [&](Plumora_AI& piece) {
        piece.owner = duel;
        piece.frame = frame;
    };
    if (Plumora_AI* piece = plumora_AI.Get()) hand(*piece);
    // The dropper's pieces are copies of its pool's prototype.
    if (auto* pool = cloud ? cloud->GetObjPool() : nullptr) {
        if (auto* proto = dynamic_cast<Plumora_AI*>(pool->GetPrototype())) hand(*proto);
        // So are the copies built ahead of use, taken from the prototype before.
        pool->ForEachAhead([&](Plumora* ahead) {
            if (auto* piece = dynamic_cast<Plumora_AI*>(ahead)) hand(*piece);
        });
    }
}

void MainGame_AI_PVP::EnableAI() {
    isAble = true;
    if (timer_Update) timer_Update->Restart();
    if (Cloud_AICtr* hand = cloud_Controller.Get()) hand->Enable();
    if (Img_loseCtr* line = img_LoseCtr.Get()) line->Enable();
}

void MainGame_AI_PVP::DisableAI() {
    // Cleared first, so that nothing raised while the box is being emptied can pass AILose as a
    // loss.
    isAble = false;
    if (timer_Update) timer_Update->Reset();
    if (Cloud* c = cloud.Get()) c->RecycleAll();
    if (Cloud_AICtr* hand = cloud_Controller.Get()) hand->Disable();
    if (Img_loseCtr* line = img_LoseCtr.Get()) line->Disable();
}

void MainGame_AI_PVP::Refresh() {
    if (Cloud* c = cloud.Get()) c->Refresh();
}

int MainGame_AI_PVP::RemainingMs() const {
    // Without a duel this answers the default rules' time for a side with no bonus seconds.
    if (!owner) return DuelRules{}.SideSeconds(0) * 1000;
    return owner->SideRemainingMs(owner->OtherBonusSeconds());
}

bool MainGame_AI_PVP::SendSnapshot() {
    if (!pmLocalDic_Temp) pmLocalDic_Temp = std::make_unique<std::map<std::string, PMLocal>>();
    std::map<std::string, PMLocal>& map = *pmLocalDic_Temp;
    map.clear();
    Cloud* c = cloud.Get();
    if (!c) return false;
    Plumora* waiting = c->GetNowPM();
    for (Plumora* piece : c->GetAllPMs()) {
        auto* pm = dynamic_cast<Plumora_AI*>(piece);
        // The piece from GetNowPM is left out; a piece is announced by OnDropPlumora when it
        // drops.
        if (!pm || piece == waiting) continue;
        PMLocal record;
        // A piece whose SetLocal answers false is skipped and the others still go out.
        if (record.SetLocal(pm->id, pm->NetLocal(), pm->NetVelocity())) map.insert_or_assign(pm->IdStr(), record);
    }
    if (map.empty() || !owner || owner->OtherSide().UpdateLocal.Empty()) return false;
    owner->OtherSide().UpdateLocal.Invoke(map);
    // The map is reused and emptied as soon as Invoke returns, so a listener must copy what it
    // wants to keep.
    map.clear();
    return true;
}

void MainGame_AI_PVP::Update() {
    if (!isAble) return;
    if (timer_Update) {
        timer_Update->Update();
        if (timer_Update->timer <= 0) {
            // The answer is ignored: after an empty snapshot the timer restarts too, and the next
            // try comes kSnapshotSeconds later.
            SendSnapshot();
            timer_Update->Restart();
        }
    }
    if (Cloud* c = cloud.Get(); c && img_LoseCtr)
        if (Plumora* top = c->GetPMs_HighestPM().highest) img_LoseCtr->SetHeightestPM(top->rectTransform.Get());
    if (RemainingMs() <= 0) AILose(GameWinType::TimeOut);
}

void MainGame_AI_PVP::AILose(GameWinType type) {
    // Reported once, and only for a running duel: the end handling disables this box in the same call.
    if (!isAble || !owner || !owner->DuelPlaying()) return;
    // The notice is worded from the player's side, hence IsLocalWin is true although the type
    // tells how the bot lost.
    if (PMEvent& own = owner->OwnSide(); !own.GameLocalOver.Empty()) {
        const GlobalDataManager* g = GlobalDataManager::Instance();
        own.GameLocalOver.Invoke(
            {.Score = g ? g->score() : 0, .IsOtherPlayerLeave = false, .IsLocalWin = true, .gameWinType = type});
    }
    if (type == GameWinType::CrossLine) {
        PlumoraEvent::AI_LostByTouchLine();
        ZelmorDebug::LogWarning("触发了一次AI事件死亡_触线");
    } else if (type == GameWinType::TimeOut) {
        PlumoraEvent::AI_LostByTimeOut();
        ZelmorDebug::LogWarning("触发了一次AI事件死亡_时间");
    }
    // Needed when the hub has no listener: nothing else here would stop Update from counting the
    // same loss again on the next frame.
    isAble = false;
}

// Sent at once rather than with the next snapshot, as a new piece with its id, level, position and
// velocity.
void MainGame_AI_PVP::OnDropPlumora(Plumora* piece) {
    auto* pm = dynamic_cast<Plumora_AI*>(piece);
    if (!pm || !owner || owner->OtherSide().PlumoraGenerate.Empty()) return;
    PlumoraData data;
    data.Init(pm->id, pm->cur_level, pm->NetLocal(), pm->NetVelocity(), true);
    owner->OtherSide().PlumoraGenerate.Invoke(data, true);
}
