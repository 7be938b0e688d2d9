/*
 * Collects merge registrations into one pending offer and opens a window for it after a pause.
 * Show counts the level and restarts the stopwatch, Update ticks it, and its finish calls
 * TimerFinish, which packs the count, picture and callbacks for the panel. timerMaxLevel is the
 * shared state: 0 means nothing is waiting.
 */
#include "play/PMMergeTipHelper.h"

#include <any>
#include <cmath>
#include <string>

#include "app/ZelmorDebug.h"
#include "play/GameMediation.h"
#include "play/PMMergeTipData.h"
#include "play/Panel_PMMergeTip.h"
#include "play/SkinLoadHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {

bool OfferShown() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_PMMergeTip* w = ui ? ui->GetWindow<Panel_PMMergeTip>() : nullptr;
    return w && w->IsShown();
}

}  // namespace

void PMMergeTipHelper::OnInit() {
    float time = kDefaultTipTime;
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        time = player->PMMergeTipTime_OL();
    // A remote value that is not a usable duration would never end the quiet time or end it at once.
    if (!std::isfinite(time) || time < 0) time = kDefaultTipTime;
    timer_Stopwatch = std::make_unique<Timer_Stopwatch>(time);
    timer_Stopwatch->onFinish = [this] { TimerFinish(); };
}

void PMMergeTipHelper::Update() {
    if (timer_Stopwatch) timer_Stopwatch->Update();
}

// The count goes up even while an offer is open, but only a level above the waiting one replaces
// the callbacks, so an equal level keeps the earlier pair. Registering 8, 10, 9 leaves 10 waiting
// with its own callbacks and restarts the pause three times.
void PMMergeTipHelper::Show(int level, std::function<void()> ok, std::function<void()> cancel) {
    if (GameMediation::m_GameState() != GameState::playing) return;
    ++_pmMergeTimeDic[level];
    if (OfferShown()) return;
    if (level > timerMaxLevel) {
        timerMaxLevel = level;
        onOk = std::move(ok);
        onCancel = std::move(cancel);
    }
    if (timer_Stopwatch) timer_Stopwatch->Restart();
}

void PMMergeTipHelper::TimerFinish() {
    if (GameMediation::m_GameState() != GameState::playing || timerMaxLevel <= 0) return;
    auto data = std::make_shared<PMMergeTipData>();
    data->time = _pmMergeTimeDic[timerMaxLevel];
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        if (const cfg::SkinData* skin = player->GetPlumoraNowSkinSave(timerMaxLevel))
            data->sprite = SkinLoadHelper::Instance()->LoadSkinSprite(*skin);
    if (!data->sprite)
        ZelmorDebug::LogWarning("PMMergeTip: no skin picture for level " + std::to_string(timerMaxLevel));
    data->onOk = onOk;
    data->onCancel = onCancel;
    // Cleared before the window opens, so any positive level in a later Show exceeds it and brings
    // its own callbacks.
    timerMaxLevel = 0;
    if (UIManager* ui = UIManager::Instance())
        ui->ShowWindow<Panel_PMMergeTip>(UIWindowContextData::Make("PMMergeTipData", std::any(data)));
}

void PMMergeTipHelper::Refresh() {
    _pmMergeTimeDic.clear();
    if (timer_Stopwatch) timer_Stopwatch->Reset();
    timerMaxLevel = 0;
    onOk = nullptr;
    onCancel = nullptr;
    Panel_PMMergeTip::CloseWithoutGrant();
}
