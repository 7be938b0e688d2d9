/*
 * Weighs the two start events against the room's actors and this client's own progress, answering
 * a log-ready reason for a refusal or nothing when the event counts. Nothing is changed here; the
 * caller acts on the answer.
 */
#include "duel/DuelHandshake.h"

#include "engine/core/Format.h"

std::optional<std::string> DuelHandshake::LoadedRefused(const eng::RoomInfo* room, int32_t sender) {
    if (!room || sender == room->selfActor || !room->Player(sender))
        return eng::Format("loaded event from actor {0} ignored", sender);
    return std::nullopt;
}

std::optional<std::string> DuelHandshake::StartRefused(const eng::RoomInfo* room, int32_t sender, int32_t agreed,
                                                       bool matched, std::optional<int32_t> start) {
    // Only the master fixes the start, and only once per load.
    if (!room || sender != room->masterActor || sender == room->selfActor)
        return eng::Format("start time from actor {0}, not the master: ignored", sender);
    if (agreed != 0 || !matched) return std::string("start time after the start was agreed: ignored");
    // Zero stands for "no start agreed yet", so it can't be accepted as a time.
    if (!start || *start == 0) return std::string("start time without a time: ignored");
    return std::nullopt;
}
