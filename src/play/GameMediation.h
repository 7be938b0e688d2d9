#pragma once
#include "engine/core/Event.h"

// Whether play runs, is paused or is over.
enum class GameState { playing = 0, pause = 1, over = 2 };
// How a duel stands for this side.
enum class GameOnlineState { none = 0, playing = 1, onlinewin = 2, onlinelose = 3 };
// Why a duel ended.
enum class GameWinType { TimeOut = 0, CrossLine = 1, MergePlumora = 2, Leave = 3 };

// The state of the game being played, shared by every mode; process-wide. Pieces and droppers ignore
// contacts and drops outside `playing`; game windows set the state and listen to GameStateChange.
// Main thread only: listeners run synchronously inside the setter, in subscription order.
class GameMediation {
public:
    static GameState m_GameState() { return _m_GameState; }
    // Raises GameStateChange on every set, also when the value does not change (listeners tolerate
    // repeats). Pieces replay their current contacts after a change from another state to `playing`.
    static void m_GameState(GameState value);
    static inline eng::Event<GameState> GameStateChange;

    static GameOnlineState m_GameOnlineState() { return _m_GameOnlineState; }
    // A win counts a match and a win, a loss a match, in the player record (saved at once); no event.
    static void m_GameOnlineState(GameOnlineState value);

    static GameWinType m_GameWinType() { return _m_GameWinType; }
    static void m_GameWinType(GameWinType value) { _m_GameWinType = value; }

    // Piece levels from which the big and the middle physics material apply; the duel shows its score
    // effect from bigLevel.
    static inline int bigLevel = 6;
    static inline int midLevel = 3;

    // The duel's gold for a win or a loss, and the multiplier a rewarded video offers on it; 0 without
    // the game configuration table.
    static int GetRewardsOnline(bool isWin);
    static float GetRewardsOnline_ADMul(bool isWin);

private:
    static inline GameState _m_GameState = GameState::playing;
    static inline GameOnlineState _m_GameOnlineState = GameOnlineState::none;
    static inline GameWinType _m_GameWinType = GameWinType::TimeOut;
};
