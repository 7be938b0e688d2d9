#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/RoomClient.h"

// The start of a duel against a person: each load has a generation, so a load that was left or replaced
// stops at its next wait, and the two raised events of the start (the other side's screen loaded, the
// master's agreed start) are weighed before they count. Main thread only.
class DuelHandshake {
public:
    static constexpr int kTimeoutMs = 15000;    // a load that does not start within this is given up
    static constexpr int kStartLeadMs = 2000;  // the agreed start lies this far ahead of the stamp

    // A new load; the one before it stops. Answers the new load's generation.
    int NewLoad() { return ++generation_; }
    void Cancel() { ++generation_; }
    int Generation() const { return generation_; }
    bool Current(int generation) const { return generation == generation_; }

    // Why the "screen loaded" event from `sender` does not count (nothing: it counts).
    static std::optional<std::string> LoadedRefused(const eng::RoomInfo* room, int32_t sender);
    // Why an agreed start of `start` (missing: the event had no time) from `sender` does not count, while
    // this client's start is `agreed` (0: none yet) and it is `matched` (waiting for the start).
    static std::optional<std::string> StartRefused(const eng::RoomInfo* room, int32_t sender, int32_t agreed,
                                                   bool matched, std::optional<int32_t> start);

private:
    int generation_ = 0;
};
