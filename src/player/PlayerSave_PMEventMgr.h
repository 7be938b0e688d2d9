#pragma once
#include <set>
#include <string>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "player/PMEventSaveInfo.h"
#include "player/SaveSlot.h"

// The analytics keys already sent once per install and once today, so that such events go out only once.
// The daily keys are forgotten at the running daily reset (PlayerSave_ScoreManager::onRefresh_Daily).
// Main thread only.
class PlayerSave_PMEventMgr : public SceneSingleton<PlayerSave_PMEventMgr> {
    ENG_COMPONENT(PlayerSave_PMEventMgr)
public:
    static constexpr const char* kKey = "PMEventSaveInfo";

    PlayerSave_PMEventMgr() = default;
    PlayerSave_PMEventMgr(const PlayerSave_PMEventMgr& other) : SceneSingleton(other) {}

    PMEventSaveInfo& data() { return slot_.Data(); }
    void Save() { slot_.Save(); }

    // True only the first time the key is seen (it is then recorded and saved).
    bool AddPMEventSave(const std::string& key);
    // Whether the key is among the once-per-install keys.
    bool IsContainsPMEvent(const std::string& key);
    // True only the first time the key is seen today (it is then recorded and saved).
    bool AddPMEventSaveDaily(const std::string& key);

protected:
    void OnInit() override;

private:
    void OnRefreshDaily();

    SaveSlot<PMEventSaveInfo> slot_{kKey};
    std::set<std::string> saved_;
    std::set<std::string> savedDaily_;
    eng::Subscription dailySubscription_;
};
