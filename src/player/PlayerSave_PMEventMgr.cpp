/*
 * Answers whether an event key is new by looking in two in-memory sets that mirror the saved key
 * lists. A new key enters set and list together and is saved at once; the daily pair is emptied
 * together.
 */
#include "player/PlayerSave_PMEventMgr.h"

#include "player/PlayerSave_ScoreManager.h"

void PlayerSave_PMEventMgr::OnInit() {
    if (PlayerSave_ScoreManager* score = PlayerSave_ScoreManager::Instance())
        dailySubscription_ = score->onRefresh_Daily.Subscribe([this] { OnRefreshDaily(); });
    // The sets start from the stored lists, or keys recorded in an earlier run would count as new
    // again.
    PMEventSaveInfo& d = data();
    saved_ = {d.pmeventsSave.begin(), d.pmeventsSave.end()};
    savedDaily_ = {d.pmeventsSaveDaily.begin(), d.pmeventsSaveDaily.end()};
}

bool PlayerSave_PMEventMgr::AddPMEventSave(std::string_view key) {
    if (saved_.contains(key)) return false;
    saved_.emplace(key);
    data().pmeventsSave.emplace_back(key);
    Save();
    return true;
}

bool PlayerSave_PMEventMgr::IsContainsPMEvent(std::string_view key) { return saved_.contains(key); }

bool PlayerSave_PMEventMgr::AddPMEventSaveDaily(std::string_view key) {
    if (savedDaily_.contains(key)) return false;
    savedDaily_.emplace(key);
    data().pmeventsSaveDaily.emplace_back(key);
    Save();
    return true;
}

void PlayerSave_PMEventMgr::OnRefreshDaily() {
    data().pmeventsSaveDaily.clear();
    savedDaily_.clear();
    Save();
}
