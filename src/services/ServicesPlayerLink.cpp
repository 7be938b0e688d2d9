/*
 * Stands between the services and the player's data managers, so the services need not handle a
 * missing manager themselves. Each call looks the manager up again and falls back to false, 0 or
 * doing nothing when there is none.
 */
#include "services/ServicesPlayerLink.h"

#include "app/ZelmorDebug.h"
#include "engine/prefs/PrefStore.h"
#include "player/PlayerSave_PMEventMgr.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

PlayerSave_PlayerDataManager* Player() { return PlayerSave_PlayerDataManager::Instance(); }

}  // namespace

// Without the manager (no running scene) the event is not sent: sending it could repeat it later.
bool ServicesPlayerLink::AddPMEventSave(std::string_view key) {
    PlayerSave_PMEventMgr* events = PlayerSave_PMEventMgr::Instance();
    return events && events->AddPMEventSave(key);
}

// False means either that the key was already recorded for the day or that no manager exists; in
// both cases the caller does not send.
bool ServicesPlayerLink::AddPMEventSaveDaily(std::string_view key) {
    PlayerSave_PMEventMgr* events = PlayerSave_PMEventMgr::Instance();
    return events && events->AddPMEventSaveDaily(key);
}

// Without a manager the result is 0, which a caller cannot tell from a real count of 0.
int ServicesPlayerLink::gamesetCount_MainGame() {
    PlayerSave_PlayerDataManager* p = Player();
    return p ? p->gamesetCount_MainGame() : 0;
}

int ServicesPlayerLink::gameFirstTenEvent() {
    PlayerSave_PlayerDataManager* p = Player();
    return p ? p->gameFirstTenEvent() : 0;
}

void ServicesPlayerLink::gameFirstTenEvent(int value) {
    if (PlayerSave_PlayerDataManager* p = Player()) p->gameFirstTenEvent(value);
}

void ServicesPlayerLink::StoreServerParams(const ServerParams& v) {
    PlayerSave_PlayerDataManager* p = Player();
    if (!p) {
        ZelmorDebug::LogError("StoreServerParams: no player record manager");
        return;
    }
    p->isPVP(v.isPVP);
    p->IsNorGameAD(v.IsNorGameAD);
    p->NorGameADCount(v.NorGameADCount);
    p->NorGameADTime(v.NorGameADTime);
    p->IsGameEndAD(v.IsGameEndAD);
    p->DailyCheckinMul_OL(v.DailyCheckinMul_OL);
    p->PVPLoseSub_OL(v.PVPLoseSub_OL);
    p->PMMergeTipTime_OL(v.PMMergeTipTime_OL);
    // One save after the last setter writes the eight values together; a setter added below it
    // would not be part of that save.
    p->Save();
}

bool ServicesPlayerLink::HasPlayerRecord() {
    // Asks the store directly, so it works without the manager. The default "none" marks an absent
    // key, so a stored text of "none" would also count as no record.
    return eng::PrefStore::Current().GetString(PlayerSave_PlayerDataManager::kKey, "none") != "none";
}
