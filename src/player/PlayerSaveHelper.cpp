/*
 * Runs the daily reset: the boundary moves before handlers run, and the save comes last.
 */
#include "player/PlayerSaveHelper.h"

void PlayerSaveHelper::RefreshAndSentAction() {
    auto now = eng::Clock::UtcNow();
    PlayerSaveHelperData& d = Data();
    if (!RefreshBoundary::IsDue(now, d.refresh_Daily)) return;
    d.refresh_Daily = RefreshBoundary::NextDaily(now);
    onRefresh_Daily.Invoke();
    Save();
}
