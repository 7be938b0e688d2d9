// The duel judge alone: notices of the opponent's box, the master's claims and the other side's verdicts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "duel/rules/DuelClock.h"
#include "duel/rules/DuelJudge.h"
#include "duel/rules/DuelVerdictWait.h"

namespace {

// A small duel: drops of levels 1 to 3, level 4 on top, two seconds per level-3 merge and four per level 4.
DuelRules SmallRules() {
    DuelRules r;
    r.topLevel = 4;
    r.maxDropLevel = 3;
    // The key is the level of the product, not of the pieces merged: two level-2 pieces making a
    // level 3 earn 2 seconds, two level-3 pieces making the top piece earn 4.
    r.bonusByProductLevel = {{3, 2}, {4, 4}};
    // Both gadget ids are written out again in `Feed`, so a change here must be made there too.
    r.rainbowGadget = 60004;
    r.hammerGadget = 60001;
    return r;
}

// One notice of the opponent's box, as the wire brings it.
struct Notice {
    // The numbers default to 0, so a row can leave out what its kind does not use, as
    // `{Notice::Removal, 2}` does.
    enum Kind { Drop, Product, Removal, Merge, Rainbow, Hammer } kind;
    int a = 0, b = 0;  // id and level; removal: id; merge: removed, kept, reported bonus in `c`
    int c = 0;
};

// Each row is played into a fresh judge, so ids may repeat from row to row, but within one row a
// repeated spawn is itself a refusal.
struct Case {
    const char* name;
    std::vector<Notice> notices;
    bool refusedAtLast;  // the last notice cannot be true; every one before it can
};

// Gives the judge's reason for refusing the notice, or an empty optional when the notice stands.
// Ids are narrowed to 16 bits, so those in the tables must stay within 0 to 65535.
std::optional<std::string> Feed(DuelJudge& j, const Notice& n) {
    switch (n.kind) {
        case Notice::Drop:
            return j.OtherSpawn(static_cast<uint16_t>(n.a), n.b, true);
        case Notice::Product:
            return j.OtherSpawn(static_cast<uint16_t>(n.a), n.b, false);
        case Notice::Removal:
            return j.OtherRemoval(static_cast<uint16_t>(n.a));
        case Notice::Merge:
            // Just the refusal is passed on. The seconds the judge granted are lost here, so a
            // test that checks them calls `OtherMerge` itself.
            return j.OtherMerge(static_cast<uint16_t>(n.a), static_cast<uint16_t>(n.b), n.c).refused;
        case Notice::Rainbow:
            return j.OtherGadget(60004, static_cast<uint16_t>(n.a), GadgetUseEnum::End);
        case Notice::Hammer:
            return j.OtherGadget(60001, static_cast<uint16_t>(n.a), GadgetUseEnum::Used);
    }
    return std::nullopt;
}

// Two level-2 pieces (ids 2 and 3) merge into piece 4 of level 3, as an honest box reports it: the removed
// piece at contact, the product when the move ends, then the merge notice with the bonus total.
const std::vector<Notice> kMergeOfTwos{{Notice::Drop, 2, 2},
                                       {Notice::Drop, 3, 2},
                                       {Notice::Removal, 2},
                                       {Notice::Product, 4, 3},
                                       {Notice::Merge, 2, 3, 2}};

// Both lists are taken by value, so extending `kMergeOfTwos` leaves the shared constant as it was
// for the other tests.
std::vector<Notice> Then(std::vector<Notice> first, std::vector<Notice> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST(DuelJudgeNotices, WhatAnHonestBoxSaysStandsAndWhatNoBoxCanSayIsRefused) {
    // The bonus in a merge notice is the box's running total, not the gain of that merge: two
    // level-3 products are reported as 2 and then 4. The repeated notice therefore carries 4, a
    // plausible next total, and has to be refused for its pieces, which are already used up.
    const std::vector<Case> cases{
        {"drops of every level the dropper gives", {{Notice::Drop, 2, 1}, {Notice::Drop, 3, 3}}, false},
        {"a drop above the dropper's levels", {{Notice::Drop, 2, 1}, {Notice::Drop, 3, 4}}, true},
        {"a piece of no level", {{Notice::Drop, 2, 0}}, true},
        {"an id spawned twice", {{Notice::Drop, 2, 1}, {Notice::Drop, 2, 1}}, true},
        {"the top piece out of nothing", {{Notice::Drop, 2, 3}, {Notice::Product, 3, 4}}, true},
        {"an honest merge", kMergeOfTwos, false},
        {"a product with its removed piece but no partner left",
         {{Notice::Drop, 2, 2}, {Notice::Removal, 2}, {Notice::Product, 3, 3}},
         true},
        {"the same merge notice twice", Then(kMergeOfTwos, {{Notice::Merge, 2, 3, 4}}), true},
        {"a merge notice that keeps a piece of another level",
         {{Notice::Drop, 2, 2},
          {Notice::Drop, 3, 2},
          {Notice::Drop, 5, 1},
          {Notice::Removal, 2},
          {Notice::Product, 4, 3},
          {Notice::Merge, 2, 5, 2}},
         true},
        {"two merges of one level in flight, the higher id's product first",
         {{Notice::Drop, 2, 2},
          {Notice::Drop, 3, 2},
          {Notice::Drop, 5, 2},
          {Notice::Drop, 6, 2},
          {Notice::Removal, 5},
          {Notice::Removal, 2},
          {Notice::Product, 7, 3},
          {Notice::Merge, 5, 6, 2},
          {Notice::Product, 8, 3},
          {Notice::Merge, 2, 3, 4}},
         false},
        {"two removals of one level and one product: the second notice has none",
         {{Notice::Drop, 2, 2},
          {Notice::Drop, 3, 2},
          {Notice::Drop, 5, 2},
          {Notice::Drop, 6, 2},
          {Notice::Removal, 5},
          {Notice::Removal, 2},
          {Notice::Product, 7, 3},
          {Notice::Merge, 5, 6, 2},
          {Notice::Merge, 2, 3, 4}},
         true},
        {"a merge notice before its product",
         {{Notice::Drop, 2, 2}, {Notice::Drop, 3, 2}, {Notice::Removal, 2}, {Notice::Merge, 2, 3, 2}},
         true},
        {"the removal of a piece never spawned", {{Notice::Drop, 2, 2}, {Notice::Removal, 9}}, true},
        {"a piece the rainbow touched turns into the next level",
         {{Notice::Drop, 2, 2}, {Notice::Rainbow, 2}, {Notice::Product, 3, 3}},
         false},
        {"one rainbow touch makes one product",
         {{Notice::Drop, 2, 2}, {Notice::Rainbow, 2}, {Notice::Product, 3, 3}, {Notice::Product, 4, 3}},
         true},
        {"the hammer's removal changes nothing the judge needs",
         Then(kMergeOfTwos, {{Notice::Hammer, 4}, {Notice::Drop, 5, 1}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelJudge judge(SmallRules());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            // A refusal is expected at the last notice alone. If a setup notice were refused
            // instead, the row would fail rather than pass for the wrong reason.
            const bool last = i + 1 == c.notices.size();
            std::optional<std::string> refused = Feed(judge, c.notices[i]);
            EXPECT_EQ(refused.has_value(), last && c.refusedAtLast) << "notice " << i << ": " << refused.value_or("");
        }
    }
}

TEST(DuelJudgeNotices, BonusSecondsAreCappedByTheMergesSeen) {
    DuelJudge judge(SmallRules());
    for (const Notice& n :
         std::vector<Notice>{{Notice::Drop, 2, 2}, {Notice::Drop, 3, 2}, {Notice::Removal, 2}, {Notice::Product, 4, 3}})
        ASSERT_FALSE(Feed(judge, n));
    // Six hundred seconds reported for one merge worth two.
    DuelJudge::MergeNote note = judge.OtherMerge(2, 3, 600);
    // Too high a report is not a refusal: the notice stands and the seconds are cut to what the
    // merges seen are worth, here from 600 to 2.
    EXPECT_FALSE(note.refused);
    EXPECT_EQ(note.bonusSeconds, 2);
    EXPECT_EQ(judge.OtherBonusSeconds(), 2);
    // A report below what the merges earned is taken as the box's own account.
    for (const Notice& n : std::vector<Notice>{{Notice::Drop, 5, 3}, {Notice::Removal, 4}, {Notice::Product, 6, 4}})
        ASSERT_FALSE(Feed(judge, n));
    // The product notice alone settles this, since the merge notice for the top piece is sent on
    // the next line.
    EXPECT_TRUE(judge.OtherTopPieceMade());
    // The merges seen are worth 2 + 4 = 6 seconds by now, so a reported total of 5 lies under the
    // cap and is kept, not raised to 6.
    EXPECT_EQ(judge.OtherMerge(4, 5, 5).bonusSeconds, 5);
}

TEST(DuelJudgeNotices, ANewDuelForgetsTheLastOne) {
    DuelJudge judge(SmallRules());
    for (const Notice& n : kMergeOfTwos) ASSERT_FALSE(Feed(judge, n));
    // Without a full reset the replay below would be refused at its first drop, because id 2 would
    // count as spawned twice.
    judge.Begin(SmallRules());
    EXPECT_EQ(judge.OtherBonusSeconds(), 0);
    // Ids start again with every duel.
    for (const Notice& n : kMergeOfTwos) EXPECT_FALSE(Feed(judge, n));
}

// The top piece shown in the mirror: two level-3 pieces merged into the level-4 top.
void MakeOtherTopPiece(DuelJudge& judge) {
    // No merge notice follows, as the product is enough for the judge to count the top piece. A
    // failed ASSERT leaves just this helper, not the calling test, which then runs on with an
    // incomplete mirror.
    for (const Notice& n :
         std::vector<Notice>{{Notice::Drop, 2, 3}, {Notice::Drop, 3, 3}, {Notice::Removal, 2}, {Notice::Product, 4, 4}})
        ASSERT_FALSE(Feed(judge, n));
}

TEST(DuelJudgeClaims, TheMasterTakesItsOwnClaimsAndConcessionsAndALossOnlyWhenTheMirrorShowsIt) {
    using K = Ruling::Kind;
    using W = GameWinType;
    struct Claim {
        const char* name;
        bool fromSelf, masterWins;
        W why;
        bool otherTop;
        int masterRemainingMs;
        K expected;
    };
    // The master's own claims pass without proof, and so does a loss the other side concedes. A
    // claim by the other side that the master lost needs evidence: a top piece in the mirror, or a
    // master's clock close to zero. 500 ms left still counts as run out, 30000 does not.
    const std::vector<Claim> claims{
        {"own line", true, false, W::CrossLine, false, 30000, K::Verdict},
        {"own top piece", true, true, W::MergePlumora, false, 30000, K::Verdict},
        {"own reading of the other's clock", true, true, W::TimeOut, false, 30000, K::Verdict},
        {"the other's line", false, true, W::CrossLine, false, 30000, K::Verdict},
        {"the other's clock", false, true, W::TimeOut, false, 30000, K::Verdict},
        {"the other's top piece, shown", false, false, W::MergePlumora, true, 30000, K::Verdict},
        {"the other's top piece, never made", false, false, W::MergePlumora, false, 30000, K::NoContest},
        {"the master's clock, run out", false, false, W::TimeOut, false, 500, K::Verdict},
        {"the master's clock, with time left", false, false, W::TimeOut, false, 30000, K::NoContest},
        {"the master's line, said by the other", false, false, W::CrossLine, false, 30000, K::NoContest},
        {"the master left, said by the other", false, false, W::Leave, false, 30000, K::NoContest},
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.name);
        DuelJudge judge(SmallRules());
        if (c.otherTop) MakeOtherTopPiece(judge);
        Ruling r = judge.Claim(c.fromSelf, c.masterWins, c.why, c.masterRemainingMs);
        EXPECT_EQ(r.kind, c.expected) << r.reason;
        if (r.Accepted()) {
            EXPECT_EQ(r.masterWins, c.masterWins);
            EXPECT_EQ(r.why, c.why);
        } else {
            EXPECT_FALSE(r.reason.empty());
        }
        // The first claim decides: whatever comes after is ignored.
        EXPECT_TRUE(judge.Judged());
        EXPECT_EQ(judge.Claim(true, true, W::CrossLine, 0).kind, K::Ignored);
    }
}

TEST(DuelJudgeVerdicts, TheOtherSideTakesAWinAndALossOnlyWhenItsBoxOrTheMirrorShowsIt) {
    using K = Ruling::Kind;
    using W = GameWinType;
    struct Verdict {
        const char* name;
        bool masterWins;
        W why;
        // Empty means the own box has declared no end, which differs from having declared one for
        // another reason.
        std::optional<W> ownLoss;  // what the own box declared
        bool masterTop;
        int ownRemainingMs;
        K expected;
    };
    // Rows with `masterWins` false are wins for this side and need no proof. For a loss, the
    // declared reason must match the verdict's: a declared time-out does not support a loss over
    // the line. An undeclared time-out still stands when the own clock is past zero, as at -1500.
    const std::vector<Verdict> verdicts{
        {"a win by the master's line", false, W::CrossLine, std::nullopt, false, 30000, K::Verdict},
        {"a win by the master's clock", false, W::TimeOut, std::nullopt, false, 30000, K::Verdict},
        {"a loss over the own line, declared", true, W::CrossLine, W::CrossLine, false, 30000, K::Verdict},
        {"a loss over the own line, never touched", true, W::CrossLine, std::nullopt, false, 30000, K::NoContest},
        {"a loss on the own clock, declared", true, W::TimeOut, W::TimeOut, false, 30000, K::Verdict},
        {"a loss on the own clock, read by the master", true, W::TimeOut, std::nullopt, false, -1500, K::Verdict},
        {"a loss on the own clock with time left", true, W::TimeOut, std::nullopt, false, 20000, K::NoContest},
        {"a loss over the line when the clock was declared", true, W::CrossLine, W::TimeOut, false, 30000,
         K::NoContest},
        {"the master's top piece, shown", true, W::MergePlumora, std::nullopt, true, 30000, K::Verdict},
        {"the master's top piece, never made", true, W::MergePlumora, std::nullopt, false, 30000, K::NoContest},
        {"a leave while playing", true, W::Leave, std::nullopt, false, 30000, K::NoContest},
    };
    for (const Verdict& v : verdicts) {
        SCOPED_TRACE(v.name);
        DuelJudge judge(SmallRules());
        // This judge sits on the other side, so its mirrored opponent is the master and the same
        // helper builds the master's top piece.
        if (v.masterTop) MakeOtherTopPiece(judge);
        // The own end has to be known before the verdict comes in, because `Verdict` weighs the
        // loss against it.
        if (v.ownLoss) judge.OwnEnd(false, *v.ownLoss);
        EXPECT_EQ(judge.Verdict(v.masterWins, v.why, v.ownRemainingMs).kind, v.expected);
    }
}

TEST(DuelClockTest, OneFormulaForTheTimeLeftAcrossTheStampsWrap) {
    DuelClock clock;
    // This is 647 ms below the largest int32, so the stamp turns negative within the first second
    // of play.
    const int32_t start = 2147483000;  // the service stamp wraps during this duel
    clock.Start(start, start - 2000);
    EXPECT_EQ(clock.GameTimeMs(), -2000);
    // Before the start the game time is negative and adds to what is left: 60000 + 2000 = 62000.
    EXPECT_EQ(clock.RemainingMs(60), 62000);
    // Three steps of 1000 ms lead from -2000 to 1000. The stamp offered to `Snap` stands for game
    // time 0, which is the clock's own value after the second step, so a re-read due there changes
    // nothing. One due after the first or third step would break the sum.
    for (int i = 0; i < 3; ++i) {
        if (clock.Advance(1000)) clock.Snap(static_cast<int32_t>(static_cast<uint32_t>(start) + 0u));
    }
    EXPECT_EQ(clock.GameTimeMs(), 1000);
    // Bonus seconds simply lengthen the duel: 65000 - 1000 = 64000.
    EXPECT_EQ(clock.RemainingMs(60 + 5), 64000);
    // 700 ms ahead of the service at a re-read: the drift is answered and the clock snaps back.
    clock.Advance(1700);
    // The clock stands at 1000 + 1700 = 2700 while the service says 2000. The sum is made in
    // unsigned numbers because signed overflow is undefined in C++.
    EXPECT_TRUE(DuelClock::Drifted(clock.Snap(static_cast<int32_t>(static_cast<uint32_t>(start) + 2000u))));
    EXPECT_EQ(clock.GameTimeMs(), 2000);
    clock.Stop();
    // A stopped clock asks for no re-read, however long the step.
    EXPECT_FALSE(clock.Advance(5000));
}

// The end's two waits on the service clock, also across the stamp's wrap; and an end without a result
// drops a held post for good.
TEST(DuelVerdictWaitTest, ClaimAndSettleWaitsEndOnTheServiceClock) {
    constexpr int32_t kNearWrap = 2147483000;
    struct Case {
        const char* what;
        int32_t claimAt;
        bool verdict;
        int32_t now;
        bool claimTimedOut;
        bool settleDue;
    };
    // Adds in unsigned arithmetic so that the stamp wraps as the service's does: 2147483000 +
    // 10001 becomes -2147474295. A plain comparison of the two stamps would then put the later one
    // first.
    const auto after = [](int32_t at, int ms) { return static_cast<int32_t>(static_cast<uint32_t>(at) + ms); };
    // The limits are exclusive: at exactly the wait nothing is due, one millisecond later it is.
    // The wrap rows spell out 10001 and 5001, so they must be changed along with the wait
    // constants.
    const Case cases[] = {
        {"claim just within its wait", 1000, false, 1000 + DuelVerdictWait::kVerdictWaitMs, false, false},
        {"claim past its wait", 1000, false, 1001 + DuelVerdictWait::kVerdictWaitMs, true, false},
        {"claim past its wait across the wrap", kNearWrap, false, after(kNearWrap, 10001), true, false},
        {"a verdict ends the claim's wait", 1000, true, 1000 + 60000, false, true},
        {"post within the settle time", 1000, true, 1000 + DuelVerdictWait::kVerdictSettleMs, false, false},
        {"post settles across the wrap", kNearWrap, true, after(kNearWrap, 5001), false, true},
    };
    for (const Case& c : cases) {
        DuelVerdictWait wait;
        wait.ClaimSent(c.claimAt);
        if (c.verdict) {
            ASSERT_TRUE(wait.Apply(c.claimAt)) << c.what;
            EXPECT_FALSE(wait.Apply(c.claimAt)) << c.what << ": one verdict per duel";
            EXPECT_FALSE(wait.Hold([] {}, true)) << c.what << ": the post waits for the other side";
        }
        // Both questions are asked in every row, which shows that a claim without a verdict has
        // nothing to settle and that a verdict stops the claim from timing out, even 60 seconds
        // later.
        EXPECT_EQ(wait.ClaimTimedOut(c.now), c.claimTimedOut) << c.what;
        EXPECT_EQ(wait.SettleDue(c.now, false), c.settleDue) << c.what;
    }

    DuelVerdictWait ended;
    ASSERT_TRUE(ended.Apply(0));
    int posts = 0;
    // False means the post is kept back, not run, so `posts` is still 0 here.
    EXPECT_FALSE(ended.Hold([&] { ++posts; }, true));
    // Starts as false so that the true expected below can come from nowhere but the call.
    bool counted = false;
    ASSERT_TRUE(ended.EndWithoutResult(counted));
    EXPECT_TRUE(counted) << "the verdict had counted the duel";
    EXPECT_FALSE(ended.EndWithoutResult(counted)) << "only once";
    // The time is far past the settle wait, yet nothing falls due, because the end without a
    // result has dropped the post.
    EXPECT_FALSE(ended.SettleDue(100000, true));
    EXPECT_EQ(ended.TakePost(), nullptr);
    // Word that the other side took the verdict may still come in after the end, and it must not
    // bring the post back.
    ended.OtherTook();
    EXPECT_FALSE(ended.Hold([&] { ++posts; }, false)) << "nothing is posted after an end without a result";
    EXPECT_EQ(posts, 0);
}

}  // namespace
