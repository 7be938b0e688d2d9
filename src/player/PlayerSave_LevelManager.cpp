#include "player/PlayerSave_LevelManager.h"

#include <algorithm>
#include <string>
#include <utility>

void PlayerSave_LevelManager::SaveChallengeLevelData(int score, int nowLevel, int nextLevel,
                                                     const std::vector<FruitData>& fruits, SaveDateTime startTime,
                                                     int mergeCount, const std::set<int>* adLevels, int starCount) {
    PlayerSave_LevelData& d = data();
    d.lastScore = score;
    d.nowPlumoraLevel = nowLevel;
    d.nextPlumoraLevel = nextLevel;
    // The saved list keeps its storage, and grows ahead of a filling box rather than by one piece at a time.
    if (d.fruitDatas.capacity() < fruits.size()) d.fruitDatas.reserve(2 * fruits.size());
    d.fruitDatas.assign(fruits.begin(), fruits.end());
    d.lastGameStartTime = startTime;
    d.lastGameMergeCount = mergeCount;
    d.pMGet_AD_HighLevelPMList.clear();
    if (adLevels) d.pMGet_AD_HighLevelPMList.assign(adLevels->begin(), adLevels->end());
    d.lastGameStarCount = starCount;
    Save();
}

void PlayerSave_LevelManager::KeepRoomForPieces(int pieces) {
    PlayerSave_LevelData& d = data();
    const auto n = static_cast<std::size_t>(std::max(pieces, 0));
    if (d.fruitDatas.capacity() < n) d.fruitDatas.reserve(n);
    // The widest piece a snapshot writes: a two-digit level, positions of nine digits and an exponent.
    FruitData widest;
    widest.fruitLevel = 99;
    widest.posx = widest.posy = -1.23456789e-30f;
    std::string piece, text;
    JsonHelper::AppendJson(widest, piece);
    JsonHelper::AppendJson(d, text);
    const std::size_t more = n > d.fruitDatas.size() ? n - d.fruitDatas.size() : 0;
    slot_.ReserveText(text.size() + more * (piece.size() + 1) + kTextSlack);
}

void PlayerSave_LevelManager::CleanChallengeLevelData() {
    PlayerSave_LevelData& d = data();
    d.lastScore = 0;
    d.fruitDatas.clear();
    d.pMGet_AD_HighLevelPMList.clear();
    Save();
}
