#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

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
    bool AddPMEventSave(std::string_view key);
    // Whether the key is among the once-per-install keys.
    bool IsContainsPMEvent(std::string_view key);
    // True only the first time the key is seen today (it is then recorded and saved).
    bool AddPMEventSaveDaily(std::string_view key);

protected:
    void OnInit() override;

private:
    void OnRefreshDaily();

    SaveSlot<PMEventSaveInfo> slot_{kKey};
    // Looked up by view: a key seen before builds no string.
    std::set<std::string, std::less<>> saved_;
    std::set<std::string, std::less<>> savedDaily_;
    eng::Subscription dailySubscription_;
};
