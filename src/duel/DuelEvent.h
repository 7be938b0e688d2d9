#pragma once
#include <string>

#include "engine/core/Event.h"

class PMRumoMgr;

// Notices of the duel itself that the duel manager raises for the screens; subscribers hold their tokens.
// Main thread only.
struct DuelEvent {
    // A duel is loaded on `manager` and its screen is due ("AI" against the computer opponent).
    static inline eng::Event<PMRumoMgr&, bool> Started;
    // The duel ended without a result (a notice, claim or verdict that could not be true, or no verdict):
    // nothing is counted or posted. The argument is the developer's reason.
    static inline eng::Event<const std::string&> WithoutResult;
};
