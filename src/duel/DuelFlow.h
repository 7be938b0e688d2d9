#pragma once
#include "engine/core/Event.h"

// The way from the duel manager's notices to the duel's windows: a loaded duel opens the duel window
// (argument "Online", or "AI" against the computer opponent, with the manager as the main value, so the
// window plays that manager's duel). Installed once by the start-up.
class DuelFlow {
public:
    static void Install();

private:
    static inline eng::Subscription started_;
};
