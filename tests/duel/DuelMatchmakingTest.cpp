// Matchmaking's own rules (what a lost link asks for in each state) and the start's raised events, weighed
// before they count. No room service: the states and the room as the client sees it.
#include <gtest/gtest.h>

#include <optional>

#include "duel/DuelHandshake.h"
#include "duel/DuelMatchmaking.h"

namespace {

using After = DuelMatchmaking::AfterLinkLost;
using S = ZelmorPvpState;

// Each row puts a fresh DuelMatchmaking into one state, drops the link and checks two results: the
// action LinkLost asks for and the state it leaves behind.
TEST(DuelMatchmakingTest, ALostLinkReconnectsWhileSearchingAndEndsAMatchedOrPlayedDuel) {
    struct Case {
        S state;
        // The state alone does not decide the outcome: Gaming with true forces an exit and ends in
        // None, while Gaming with false asks for nothing and stays Gaming.
        bool playing;
        After after;
        S then;
    };
    for (const Case& c : {Case{S::WantMatch, false, After::Reconnect, S::WantMatch},
                          {S::AlreadyMatch, false, After::ForcedExit, S::None},
                          {S::Gaming, true, After::ForcedExit, S::None},
                          // Judged already (or ended): nothing more to end, and the state stays for the result.
                          {S::Gaming, false, After::Nothing, S::Gaming},
                          {S::CanelMatch, false, After::Nothing, S::None},
                          {S::Over, true, After::Nothing, S::None},
                          {S::None, false, After::Nothing, S::None}}) {
        SCOPED_TRACE(ZelmorPvpStateName(c.state));
        DuelMatchmaking m;
        m.State(c.state);
        // LinkLost may change the state as well as answer, so it has to run before the state is
        // compared with `then`.
        EXPECT_EQ(m.LinkLost(c.playing), c.after);
        EXPECT_EQ(m.State(), c.then);
    }
}

// The refusal that ends a run of tries also resets the count, which is why the call right after it
// succeeds.
TEST(DuelMatchmakingTest, SearchTriesRunOutAndAJoinGivesThemBack) {
    DuelMatchmaking m;
    for (int i = 0; i < DuelMatchmaking::kMaxSearchRetries; ++i) EXPECT_TRUE(m.RetrySearch()) << i;
    EXPECT_FALSE(m.RetrySearch()) << "the busy message, not another request";
    EXPECT_TRUE(m.RetrySearch()) << "spent tries start afresh";
    // One try of the new run is already spent here. Without this reset the loop below would be
    // refused on its last pass.
    m.SearchesRestart();
    for (int i = 0; i < DuelMatchmaking::kMaxSearchRetries; ++i) EXPECT_TRUE(m.RetrySearch()) << i;
}

TEST(DuelMatchmakingTest, TheBotFallbackLeavesNoLeavingPlayerAndAPersonSearchTakesItBack) {
    DuelMatchmaking m;
    m.WantMatch();
    m.FallBackToBot();
    EXPECT_EQ(m.State(), S::Over);
    // The same call is made twice in this test: after the bot fallback the flag does not stick,
    // after a new WantMatch and an entering player it does.
    m.OtherLeft(true);
    EXPECT_FALSE(m.OtherLeft()) << "a computer opponent never leaves the room";
    EXPECT_FALSE(m.OtherEntered()) << "nobody enters a duel that is not searching";
    m.WantMatch();
    EXPECT_TRUE(m.AgainstPerson());
    EXPECT_TRUE(m.OtherEntered());
    EXPECT_EQ(m.State(), S::AlreadyMatch);
    m.OtherLeft(true);
    EXPECT_TRUE(m.OtherLeft());
}

TEST(DuelHandshakeTest, OnlyTheOtherPlayerReportsItsScreenAndOnlyTheMasterFixesTheStartOnce) {
    // The room as actor 2 sees it, with actor 1 as master; actor 7 below is in no seat.
    eng::RoomInfo room;
    room.selfActor = 2;
    room.masterActor = 1;
    for (int32_t actor : {1, 2}) {
        eng::RoomPlayer p;
        p.actor = actor;
        room.players.push_back(p);
    }
    EXPECT_FALSE(DuelHandshake::LoadedRefused(&room, 1));
    EXPECT_TRUE(DuelHandshake::LoadedRefused(&room, 2)) << "our own event";
    EXPECT_TRUE(DuelHandshake::LoadedRefused(&room, 7)) << "nobody in the room";
    EXPECT_TRUE(DuelHandshake::LoadedRefused(nullptr, 1));

    struct Case {
        const char* name;
        int32_t sender;
        // The start time already fixed, with 0 for none yet; 4000 therefore makes a valid 5000
        // from the master a refused second start.
        int32_t agreed;
        bool matched;
        // Zero is refused just like a missing time, but -5000 is taken, so a check for positive
        // values would break this.
        std::optional<int32_t> start;
        bool taken;
    };
    for (const Case& c : {Case{"the master's first start", 1, 0, true, 5000, true},
                          {"a start past zero on the wrapping clock", 1, 0, true, -5000, true},
                          {"from a player who is not the master", 3, 0, true, 5000, false},
                          {"a second start", 1, 4000, true, 5000, false},
                          {"before the match", 1, 0, false, 5000, false},
                          {"without a time", 1, 0, true, std::nullopt, false},
                          {"a time of zero", 1, 0, true, 0, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!DuelHandshake::StartRefused(&room, c.sender, c.agreed, c.matched, c.start), c.taken);
    }
    // Sender and values match the first row of the table; only our own actor number changes, so
    // that alone causes the refusal.
    room.selfActor = 1;
    EXPECT_TRUE(DuelHandshake::StartRefused(&room, 1, 0, true, 5000)) << "the master hears no start of its own";

    DuelHandshake h;
    // NewLoad hands out a ticket that Cancel outdates; a ticket drawn afterwards is current again,
    // so cancelling does not block later loads.
    const int first = h.NewLoad();
    h.Cancel();
    EXPECT_FALSE(h.Current(first)) << "a load that was left stops";
    EXPECT_TRUE(h.Current(h.NewLoad()));
}

}  // namespace
