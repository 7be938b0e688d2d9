#pragma once
#include <string>

#include "engine/core/Event.h"

// Notices of the duel itself that the duel manager raises for the screens; subscribers hold their tokens.
// Main thread only.
struct DuelEvent {
    // The duel ended without a result (a notice, claim or verdict that could not be true, or no verdict):
    // nothing is counted or posted. The argument is the developer's reason.
    static inline eng::Event<const std::string&> WithoutResult;
};
