#pragma once
#include "duel/MatchData.h"
#include "duel/PMEvent.h"
#include "engine/core/Handle.h"

class ShowBoxModel;

// The opponent's side of a duel.
struct ShowBoxModelServerData {
    PMEvent pMEvent;
    // Only in a duel against the computer opponent: the local box object through which the bot reports.
    eng::Handle<ShowBoxModel> showBoxModel;
    MatchData playerMatchData;
    int mergeTime = 0;   // bonus seconds as last reported (capped by what its merges can give)
    int bigPMCount = 0;  // spawned pieces of GameMediation::bigLevel or more
    bool isReady = false;
    bool isLoadGamePlay = false;

    void Clear() {
        pMEvent.Clear();
        playerMatchData = {};
        mergeTime = 0;
        bigPMCount = 0;
        isReady = false;
        isLoadGamePlay = false;
    }
};
