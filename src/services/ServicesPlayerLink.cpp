#include "services/ServicesPlayerLink.h"

#include <set>

#include "app/ZelmorDebug.h"
#include "engine/prefs/PrefStore.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/SaveSlot.h"

namespace {

// The once-only analytics keys, kept in the "PMEventSaveInfo" record in its saved form. Stands in for the
// player subsystem's event-key manager until that exists; it then replaces the two hooks.
struct PMEventSaveInfo {
    std::vector<std::string> pmeventsSave;
    std::vector<std::string> pmeventsSaveDaily;
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("pmeventsSave", s.pmeventsSave);
        v("pmeventsSaveDaily", s.pmeventsSaveDaily);
    }
};

class OnceKeys {
public:
    bool Add(const std::string& key, bool daily) {
        Refresh();
        auto& set = daily ? daily_ : install_;
        if (set.contains(key)) return false;
        set.insert(key);
        (daily ? slot_->Data().pmeventsSaveDaily : slot_->Data().pmeventsSave).push_back(key);
        slot_->Save();
        return true;
    }

private:
    // Re-read when the preference store was replaced, and follow the running daily clock.
    void Refresh() {
        const eng::PrefStore* store = &eng::PrefStore::Current();
        if (!slot_ || store != readFrom_) {
            readFrom_ = store;
            slot_.emplace("PMEventSaveInfo");
            install_ = {slot_->Data().pmeventsSave.begin(), slot_->Data().pmeventsSave.end()};
            daily_ = {slot_->Data().pmeventsSaveDaily.begin(), slot_->Data().pmeventsSaveDaily.end()};
        }
        PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::Instance();
        if (clock && clock != clock_.Get()) {
            clock_ = eng::Handle<PlayerSave_ScoreManager>(clock);
            dailySubscription_ = clock->onRefresh_Daily.Subscribe([this] { ClearDaily(); });
        }
    }

    void ClearDaily() {
        if (!slot_) return;
        daily_.clear();
        slot_->Data().pmeventsSaveDaily.clear();
        slot_->Save();
    }

    std::optional<SaveSlot<PMEventSaveInfo>> slot_;
    const eng::PrefStore* readFrom_ = nullptr;
    std::set<std::string> install_, daily_;
    eng::Handle<PlayerSave_ScoreManager> clock_;
    eng::Subscription dailySubscription_;
};

std::optional<OnceKeys>& OnceSlot() {
    static std::optional<OnceKeys> keys;
    return keys;
}

OnceKeys& Once() {
    if (!OnceSlot()) OnceSlot().emplace();
    return *OnceSlot();
}

PlayerSave_PlayerDataManager* Player() { return PlayerSave_PlayerDataManager::Instance(); }

}  // namespace

bool ServicesPlayerLink::AddPMEventSave(const std::string& key) {
    return addPMEventSave ? addPMEventSave(key) : Once().Add(key, false);
}

bool ServicesPlayerLink::AddPMEventSaveDaily(const std::string& key) {
    return addPMEventSaveDaily ? addPMEventSaveDaily(key) : Once().Add(key, true);
}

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
    p->Save();
}

bool ServicesPlayerLink::HasPlayerRecord() {
    return eng::PrefStore::Current().GetString(PlayerSave_PlayerDataManager::kKey, "none") != "none";
}

void ServicesPlayerLink::Reset() {
    addPMEventSave = nullptr;
    addPMEventSaveDaily = nullptr;
    OnceSlot().reset();
}
