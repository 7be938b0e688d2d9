/*
 * Sets the counters at the start of a game and hands out the granted-level set, made empty if
 * absent.
 */
#include "level/LevelManger.h"

void LevelManger::StartGame(SaveDateTime startTime, int merges, const std::set<int>& adLevels, int stars) {
    gameStartTime = startTime;
    mergeCount = merges;
    adLevels_ = adLevels;
    StarGet = stars;
}

std::set<int>& LevelManger::pMGet_AD_HighLevelPMHashset() {
    if (!adLevels_) adLevels_.emplace();
    return *adLevels_;
}
