// The level window's side of combos: holding the dropper while a chain pays out and giving its buff.
#include <algorithm>

#include "config/LevelModeTables.h"
#include "config/TabrelConfigController.h"
#include "engine/scene/Node.h"
#include "level/Cloud_Level.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Plumora_Level.h"
#include "play/LevelManger.h"
#include "play/ParticleManager.h"
#include "player/GlobalDataManager.h"

namespace {

// Both flags are global, so this also holds inside callbacks that outlive the window.
bool AttemptOver() {
    const GlobalDataManager* g = GlobalDataManager::Instance();
    return g->islose || g->isWin;
}

}  // namespace

// These events are static, shared by all level pieces, and send the position first; the handlers
// put the arguments in order.
void Panel_MainGame_Level::WireCombos() {
    subscriptions_.push_back(Plumora_Level::onCombeMerge.Subscribe(
        [this](eng::Vec3 pos, int combo, int /*level*/) { OnComboSucc(combo, pos); }));
    subscriptions_.push_back(Plumora_Level::onCombeEnd.Subscribe(
        [this](eng::Vec3 pos, int combo, int level) { OnComboEnd(combo, level, pos); }));
    subscriptions_.push_back(Plumora_Level::onCombeLost.Subscribe([this](eng::Vec3, int) { OnComboLost(); }));
}

void Panel_MainGame_Level::OnComboSucc(int combo, eng::Vec3 position) {
    const auto* setting = TabrelConfigController::Instance()->GetLb_BuffSettingConfig();
    // Chains below the minimum never hold the dropper and leave lastComboPos as it was.
    if (!setting || combo < setting->ComboLevelMinComboNum()) return;
    if (GameMediation::m_GameState() == GameState::playing && !AttemptOver()) SetCloudStop();
    lastComboPos = position;
}

void Panel_MainGame_Level::OnComboEnd(int combo, int /*triggerLevel*/, eng::Vec3 /*position*/) {
    if (AttemptOver()) return;
    const auto& tables = *TabrelConfigController::Instance();
    const auto* ladder = tables.GetLB_BuffLevelConfig();
    const auto* setting = tables.GetLb_BuffSettingConfig();
    // Statistics and buff lookup both use the capped length: with a cap of 8, a chain of 12 counts
    // as 8.
    const int capped = ladder ? std::min(combo, cfg::ComboCap(*ladder)) : combo;
    if (LevelManger* stats = LevelManger::InstanceNotAutoCreate()) stats->AddCreaCombo(capped);
    const cfg::BuffLevelData* row = ladder && setting ? cfg::BuffLevelForCombo(*ladder, *setting, capped) : nullptr;
    Cloud_Level* c = cloud.Get();
    if (!row || !c) {
        // Nothing pays for this chain; the dropper it held goes back to the player.
        SetCloudRun();
        return;
    }
    const int buffId = row->BuffID;
    eng::Handle<Panel_MainGame_Level> self(this);
    const int attempt = restartGameIndex_;
    // May run well after the chain ended, so it checks window, attempt and result again. The buff
    // is given before the dropper is released; otherwise the player could drop the waiting piece
    // without it.
    auto pay = [self, buffId, attempt] {
        Panel_MainGame_Level* me = self.Get();
        if (!me || me->restartGameIndex_ != attempt || AttemptOver()) return;
        if (Cloud_Level* dropper = me->cloud.Get()) dropper->AddBuff_NowPM(buffId, true);
        me->SetCloudRun();
    };
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    BezierParticleContainer* curves = effects ? effects->UIBezierParticle.get() : nullptr;
    // The flight starts from the position OnComboSucc stored last. If it starts, the effect is
    // handed pay to call; if not, pay runs right below.
    const bool flying = curves && curves->StartParticle_ComboBuff(lastComboPos, eng::Handle<eng::Node>(c->GetNode()),
                                                                  {0, 0, 1}, kComboBuffWalk, kComboBuffStop, pay, {});
    // Without the flight (effects switched off) the buff must still arrive.
    if (!flying) pay();
}

void Panel_MainGame_Level::OnComboLost() {
    // SetCloudRun doesn't check the game state, so it is checked here. In a paused game the
    // dropper comes back through OnGameStateChange once play resumes.
    if (GameMediation::m_GameState() != GameState::playing || AttemptOver()) return;
    SetCloudRun();
}
