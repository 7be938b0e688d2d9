/*
 * Stores the opening figures of a game; the list form of StartGame builds a set and passes it to
 * the other.
 */
#include "play/LevelManger.h"

void LevelManger::StartGame(SaveDateTime startTime, int merges, const std::set<int>& adLevels, int stars) {
    gameStartTime = startTime;
    mergeCount = merges;
    adLevels_ = adLevels;
    StarGet = stars;
}

void LevelManger::StartGame(SaveDateTime startTime, int merges, const std::vector<int>* adLevels, int stars) {
    std::set<int> levels;
    if (adLevels) levels.insert(adLevels->begin(), adLevels->end());
    StartGame(startTime, merges, levels, stars);
}

// Usable before any StartGame: Made then creates an empty set.
std::set<int>& LevelManger::pMGet_AD_HighLevelPMHashset() { return Made(adLevels_); }
