#pragma once
#include "engine/core/Event.h"

// Process-wide notifications raised by GlobalDataManager. Main thread only.
class UpdataManager {
public:
    // The running game's new score, raised before it is stored.
    static inline eng::Event<int> UpdateScore;
    // "PassCP" was stored.
    static inline eng::Event<> UpdatePassLvl;
};
