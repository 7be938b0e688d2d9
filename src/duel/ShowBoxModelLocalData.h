#pragma once
#include "engine/core/Handle.h"

class ShowBoxModel;

// The own side of a duel: the own box object, which sends the own notices.
struct ShowBoxModelLocalData {
    eng::Handle<ShowBoxModel> iPMLocalMethods;
    int bigPMCount = 0;
    bool isReady = false;

    void Clear() {
        iPMLocalMethods.Reset();
        bigPMCount = 0;
        isReady = false;
    }
};
