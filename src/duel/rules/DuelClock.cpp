/*
 * Counts local milliseconds on top of the last service stamp until Advance asks for a new one.
 */
#include "duel/rules/DuelClock.h"

int32_t DuelClock::Start(int32_t agreedStart, int32_t now) {
    IsEnableServerTimeSync = true;
    const int32_t drift = Snap(now);
    onlineStartTime = agreedStart;
    return drift;
}

bool DuelClock::Advance(int elapsedMs) {
    if (!IsEnableServerTimeSync) return false;
    timer += elapsedMs;
    return timer >= kReReadMs;
}

int32_t DuelClock::Snap(int32_t now) {
    // Must precede the writes below, which change Now(): 5000 + 2000 against 6900 gives a drift of
    // 100.
    timetmp = Diff(Now(), now);
    _LastServerTimestamp = now;
    timer = 0;
    return timetmp;
}
