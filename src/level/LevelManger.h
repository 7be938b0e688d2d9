#pragma once
#include <optional>
#include <set>

#include "app/SceneSingleton.h"
#include "engine/core/Clock.h"
#include "player/SaveDateTime.h"

// The statistics of the game being played, in every mode: start and end time, merges, drops, stars and
// the levels granted through a rewarded video. Main thread only.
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

    // Start time and merge count, the granted levels (replacing the set) and the stars; DropCount stays.
    void StartGame(SaveDateTime startTime, int merges, const std::set<int>& adLevels, int stars);
    void EndGame() { gameEndTime = SaveDateTime::LocalNow(); }
    eng::Clock::Duration GetGameTakesTime() const { return gameEndTime - gameStartTime; }
    void AddStar(int n) { StarGet += n; }
    // Once per completed merge, in every mode.
    void AddMergeCount() { ++mergeCount; }

    // Levels granted through a rewarded video this game; made on first use.
    std::set<int>& pMGet_AD_HighLevelPMHashset();

protected:
    void OnInit() override {}

private:
    std::optional<std::set<int>> adLevels_;
};
