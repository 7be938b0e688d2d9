#pragma once
#include "play/GameMediation.h"

// The end notice of one box.
struct GameOverPassData {
    int Score = 0;
    bool IsOtherPlayerLeave = false;
    bool IsLocalWin = false;
    GameWinType gameWinType = GameWinType::TimeOut;
};
