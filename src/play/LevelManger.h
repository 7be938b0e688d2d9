#pragma once
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/core/Clock.h"
#include "player/SaveDateTime.h"

// The statistics of the game being played, in every mode: start and end time, merges, drops, stars, the
// levels granted through a rewarded video and tallies of combos. It saves nothing itself. The combo
// tallies of the level mode are never reset: they add up for the life of the process. Main thread only.
class LevelManger : public SceneSingleton<LevelManger> {
    ENG_COMPONENT(LevelManger)
public:
    LevelManger() = default;
    LevelManger(const LevelManger& other) : SceneSingleton(other) {}

    int DropCount = 0;
    int StarGet = 0;
    int mergeCount = 0;
    SaveDateTime gameStartTime;  // local wall time
    SaveDateTime gameEndTime;

    // Start time and merge count, the granted levels (replacing the set) and the stars; DropCount, the end
    // time and the combo tallies stay.
    void StartGame(SaveDateTime startTime, int merges, const std::set<int>& adLevels, int stars);
    // The same with the saved list of granted levels (none: no level), duplicates kept once.
    void StartGame(SaveDateTime startTime, int merges, const std::vector<int>* adLevels, int stars);
    void EndGame() { gameEndTime = SaveDateTime::LocalNow(); }
    // Negative before any EndGame in the process (the end time is then the default date).
    eng::Clock::Duration GetGameTakesTime() const { return gameEndTime - gameStartTime; }
    void AddStar(int n) { StarGet += n; }
    // Once per completed merge, in every mode.
    void AddMergeCount() { ++mergeCount; }
    // Level combos that reached the buff stage, per capped combo count.
    void AddCreaCombo(int combo) { ++CreaComboDic()[combo]; }
    // Merge buffs fired alone, per the buff's trigger combo count.
    void AddTriggedCombo(int combo) { ++TriggedCombo()[combo]; }
    // Merge buffs fired together, per ordered pair of trigger combo counts.
    void AddComboMerge(int combo1, int combo2) { ++ComboMerge()[{combo1, combo2}]; }

    // Each collection is made empty on first use; the setters replace it.
    std::set<int>& pMGet_AD_HighLevelPMHashset();
    std::map<int, int>& comboCountDic() { return Made(comboCount_); }
    std::map<int, int>& CreaComboDic() { return Made(creaCombo_); }
    std::map<int, int>& TriggedCombo() { return Made(triggedCombo_); }
    std::map<std::pair<int, int>, int>& ComboMerge() { return Made(comboMerge_); }
    void comboCountDic(std::map<int, int> v) { comboCount_ = std::move(v); }
    void CreaComboDic(std::map<int, int> v) { creaCombo_ = std::move(v); }
    void TriggedCombo(std::map<int, int> v) { triggedCombo_ = std::move(v); }
    void ComboMerge(std::map<std::pair<int, int>, int> v) { comboMerge_ = std::move(v); }

protected:
    void OnInit() override {}

private:
    template <class C>
    static C& Made(std::optional<C>& c) {
        if (!c) c.emplace();
        return *c;
    }

    std::optional<std::set<int>> adLevels_;
    std::optional<std::map<int, int>> comboCount_;
    std::optional<std::map<int, int>> creaCombo_;
    std::optional<std::map<int, int>> triggedCombo_;
    std::optional<std::map<std::pair<int, int>, int>> comboMerge_;
};
