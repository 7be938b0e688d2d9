/*
 * Moves the matchmaking state on search, entry, fallback and link loss, and tells the caller what
 * to do next. The opponent kind is set together with the state, since other answers depend on it.
 */
#include "duel/DuelMatchmaking.h"

void DuelMatchmaking::WantMatch() {
    opponent_ = PvpPlayerIdentity::RealPeople;
    state_ = ZelmorPvpState::WantMatch;
}

void DuelMatchmaking::FallBackToBot() {
    state_ = ZelmorPvpState::Over;
    opponent_ = PvpPlayerIdentity::AI;
}

bool DuelMatchmaking::OtherEntered() {
    // Only a running search can become a match, so a repeated entry event answers false and leaves
    // the state alone.
    if (state_ != ZelmorPvpState::WantMatch) return false;
    state_ = ZelmorPvpState::AlreadyMatch;
    return true;
}

bool DuelMatchmaking::RetrySearch() {
    // A full service fails every search at once: a few retries, then the busy message, not a request loop.
    if (++searchRetries_ > kMaxSearchRetries) {
        searchRetries_ = 0;
        return false;
    }
    return true;
}

DuelMatchmaking::AfterLinkLost DuelMatchmaking::LinkLost(bool playing) {
    switch (state_) {
        case ZelmorPvpState::WantMatch:
            // The state stays WantMatch, so a further loss asks for a reconnect again.
            return AfterLinkLost::Reconnect;
        case ZelmorPvpState::AlreadyMatch:
            state_ = ZelmorPvpState::None;
            return AfterLinkLost::ForcedExit;
        case ZelmorPvpState::CanelMatch:
        case ZelmorPvpState::Over:
            state_ = ZelmorPvpState::None;
            return AfterLinkLost::Nothing;
        case ZelmorPvpState::Gaming:
            // Outside play the Gaming state is kept and no exit is asked for.
            if (!playing) return AfterLinkLost::Nothing;
            state_ = ZelmorPvpState::None;
            return AfterLinkLost::ForcedExit;
        case ZelmorPvpState::None:
            break;
    }
    return AfterLinkLost::Nothing;
}
