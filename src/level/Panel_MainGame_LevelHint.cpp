/*
 * Shows a merge hint after a spell without play: the timer ticks only while the game is playing
 * and undecided, and a drop or a newly merged piece starts it over.
 */
#include "level/Cloud_Level.h"
#include "level/PMComboHint.h"
#include "level/Panel_MainGame_Level.h"
#include "play/GameMediation.h"
#include "player/GlobalDataManager.h"

void Panel_MainGame_Level::InitComboHint() {
    Cloud_Level* c = cloud.Get();
    if (!c) return;
    // The timer is restarted by its own callback, so hints repeat while the player stays idle; it
    // restarts even when no hint could be shown.
    timer_PMComboHint.onFinish = [this] {
        Cloud_Level* dropper = cloud.Get();
        if (PMComboHint* hint = pMComboHint.Get(); hint && dropper)
            hint->TryHint(dropper->GetAllPMs_InContainer(), dropper->GetNowPM());
        timer_PMComboHint.Restart();
    };
    subscriptions_.push_back(c->onDropPlumora.Subscribe([this](Plumora*) { timer_PMComboHint.Restart(); }));
    subscriptions_.push_back(c->afterMergeCreatePM.Subscribe([this](Plumora*) { timer_PMComboHint.Restart(); }));
}

void Panel_MainGame_Level::RestartComboHint() {
    if (PMComboHint* hint = pMComboHint.Get()) hint->StopHint();
    timer_PMComboHint.Restart();
}

void Panel_MainGame_Level::TickComboHint(float deltaTime) {
    GlobalDataManager* global = GlobalDataManager::InstanceNotAutoCreate();
    if (GameMediation::m_GameState() != GameState::playing || (global && (global->isWin || global->islose))) return;
    timer_PMComboHint.Update(deltaTime);
}
