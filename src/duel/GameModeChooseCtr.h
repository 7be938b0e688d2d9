#pragma once
#include <functional>

#include "duel/EnterGameType.h"

// Opens the mode chooser: for the duel with its random, create, join and instructions actions, or for the
// single game with continue and restart. Main thread only.
class GameModeChooseCtr {
public:
    using Action = std::function<void()>;
    static inline EnterGameType currentGameEnterType = EnterGameType::SingleGame;

    static void OpenWithPvp(Action onRanMatchClick, Action onCreateRoomClick, Action onJoinRoomClick,
                            Action onPVPInstructionClick);
    static void OpenWithSingle(Action onRestartClick, Action onContinueClick);
    static void Hide();
};
