#pragma once
#include <vector>

#include "player/FruitData.h"
#include "player/SaveDateTime.h"

// Saved under "playerSave_LevelData": the snapshot of an unfinished classic game. No pieces means no
// unfinished game.
struct PlayerSave_LevelData {
    int lastScore = 0;
    int nowPlumoraLevel = 1;  // the piece waiting in the dropper
    int nextPlumoraLevel = 1;
    std::vector<FruitData> fruitDatas;  // landed pieces, world positions
    SaveDateTime lastGameStartTime;     // local wall time; defaults to 01/01/0001 00:00:00
    int lastGameMergeCount = 0;
    int lastGameStarCount = 0;
    std::vector<int> pMGet_AD_HighLevelPMList;  // levels already granted through a rewarded video

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("lastScore", s.lastScore);
        v("nowPlumoraLevel", s.nowPlumoraLevel);
        v("nextPlumoraLevel", s.nextPlumoraLevel);
        v("fruitDatas", s.fruitDatas);
        v("lastGameStartTime", s.lastGameStartTime);
        v("lastGameMergeCount", s.lastGameMergeCount);
        v("lastGameStarCount", s.lastGameStarCount);
        v("pMGet_AD_HighLevelPMList", s.pMGet_AD_HighLevelPMList);
    }
};
