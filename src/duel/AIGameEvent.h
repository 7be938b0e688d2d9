#pragma once
#include <functional>

#include "duel/MatchData.h"
#include "engine/core/Event.h"

// Notices of a duel against the computer opponent. Main thread only.
struct AIGameEvent {
    // Set by the computer opponent's manager: the profile it plays under.
    static inline std::function<MatchData()> OnMatchEnter;
    static inline eng::Event<> OnGameBeforeShow;
    static inline eng::Event<> OnGameAfterShow;
    static inline eng::Event<> OnGameBoomOver;
    static inline eng::Event<> OnDisconnected;
};
