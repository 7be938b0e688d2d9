#pragma once
#include <cstdint>

// The duel clock: the room service's time stamp at the last re-read plus the local milliseconds counted
// since (re-read every kReReadMs), the agreed start, and the one formula of a side's time left. Stamps are
// int32 milliseconds; differences are wrap-safe. A plain value the duel manager ticks each frame.
class DuelClock {
public:
    static constexpr int kReReadMs = 2000;
    static constexpr int kDriftWarnMs = 500;

    // Milliseconds from b to a across a wrap of the stamp.
    static int32_t Diff(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }

    // Starts counting from the service stamp `now` towards the agreed start; the drift of the old reading
    // against `now` is answered (and kept in timetmp).
    int32_t Start(int32_t agreedStart, int32_t now);
    // Local milliseconds of one frame; true when the clock wants the service stamp again (then Snap).
    bool Advance(int elapsedMs);
    // Snaps to the service stamp; answers the drift before the snap.
    int32_t Snap(int32_t now);
    void Stop() { IsEnableServerTimeSync = false; }

    int32_t Now() const {
        return static_cast<int32_t>(static_cast<uint32_t>(_LastServerTimestamp) + static_cast<uint32_t>(timer));
    }
    // Milliseconds since the agreed start (negative before it).
    int GameTimeMs() const { return Diff(Now(), onlineStartTime); }
    // Milliseconds a side of `totalSeconds` (base plus its bonus) has left.
    int RemainingMs(int totalSeconds) const { return totalSeconds * 1000 - GameTimeMs(); }
    static bool Drifted(int32_t drift) { return drift < -kDriftWarnMs || drift > kDriftWarnMs; }

    int timer = 0;    // ms counted locally since the last re-read
    int timetmp = 0;  // the last measured drift, ms
    int32_t _LastServerTimestamp = 0;
    int32_t onlineStartTime = 0;  // 0: not agreed yet
    bool IsEnableServerTimeSync = false;
};
