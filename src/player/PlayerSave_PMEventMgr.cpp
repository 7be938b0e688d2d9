#include "player/PlayerSave_PMEventMgr.h"

#include "player/PlayerSave_ScoreManager.h"

void PlayerSave_PMEventMgr::OnInit() {
    if (PlayerSave_ScoreManager* score = PlayerSave_ScoreManager::Instance())
        dailySubscription_ = score->onRefresh_Daily.Subscribe([this] { OnRefreshDaily(); });
    PMEventSaveInfo& d = data();
    saved_ = {d.pmeventsSave.begin(), d.pmeventsSave.end()};
    savedDaily_ = {d.pmeventsSaveDaily.begin(), d.pmeventsSaveDaily.end()};
}

bool PlayerSave_PMEventMgr::AddPMEventSave(const std::string& key) {
    if (!saved_.insert(key).second) return false;
    data().pmeventsSave.push_back(key);
    Save();
    return true;
}

bool PlayerSave_PMEventMgr::IsContainsPMEvent(const std::string& key) { return saved_.contains(key); }

bool PlayerSave_PMEventMgr::AddPMEventSaveDaily(const std::string& key) {
    if (!savedDaily_.insert(key).second) return false;
    data().pmeventsSaveDaily.push_back(key);
    Save();
    return true;
}

void PlayerSave_PMEventMgr::OnRefreshDaily() {
    data().pmeventsSaveDaily.clear();
    savedDaily_.clear();
    Save();
}
