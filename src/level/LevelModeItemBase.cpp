/*
 * Takes an item through init, run, stop and recycle, calling the subclass hook at each step, and
 * recycles a running item when the main game resets.
 */
#include "level/LevelModeItemBase.h"

#include "app/GameResponse.h"
#include "config/cfg/Records.h"
#include "level/LevelModeItemMgr.h"

void LevelModeItemBase::InitSet(const cfg::LevelModeItemData& row) {
    if (isInit_) return;
    eng::Handle<LevelModeItemBase> self(this);
    onReset_ = GameResponse::OnMainGameReset.Subscribe([self] {
        if (LevelModeItemBase* item = self.Get()) item->OnMainGameReset();
    });
    data_ = &row;
    isInit_ = true;
    id_ = row.Id;
    OnInit();
}

void LevelModeItemBase::Run() {
    isRun_ = true;
    // Counted before OnRun, because subclasses read runIndex there to mark the steps they start.
    ++runIndex_;
    OnRun();
    // Raised even if OnRun has already recycled the item, so a listener may get one that is not
    // running.
    onAnyRun(this);
}

void LevelModeItemBase::Stop() {
    isRun_ = false;
    OnStop();
}

void LevelModeItemBase::Recycle() {
    isRun_ = false;
    OnStop();
    if (LevelModeItemMgr* mgr = LevelModeItemMgr::Instance()) mgr->Recycle(this);
    OnRecycle();
}

void LevelModeItemBase::OnMainGameReset() {
    if (isRun_) Recycle();
}
