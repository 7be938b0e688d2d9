#pragma once
#include "engine/core/Event.h"

// Connection notices of the duel manager. Main thread only.
struct RumonetConnect {
    static inline eng::Event<> OnConnectedToMaster;
    static inline eng::Event<> OnDisconnected;
    static inline eng::Event<> OnDisconnectedByMaxTry;
};
