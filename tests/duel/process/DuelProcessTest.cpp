// roomd and two duel probes (the game's duel manager, headless) as processes of their own on 127.0.0.1.
#include "TestPaths.h"
#if defined(ROOMD_EXECUTABLE) && defined(DUEL_PROBE_EXECUTABLE)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Rankd.h"
#include "support/TempDir.h"

namespace {

using testsupport::ChildProcess;

// The value after `key` on the first line that starts with `line`, as a number.
long long Field(const std::string& out, const std::string& line, const std::string& key) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(line, 0) != 0) continue;
        auto at = l.find(" " + key + "=");
        return at == std::string::npos ? -1 : std::stoll(l.substr(at + key.size() + 2));
    }
    return -1;
}

std::string Word(const std::string& out, const std::string& line, const std::string& key) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(line, 0) != 0) continue;
        auto at = l.find(" " + key + "=");
        if (at == std::string::npos) return {};
        std::string rest = l.substr(at + key.size() + 2);
        return rest.substr(0, rest.find(' '));
    }
    return {};
}

int Count(const std::string& out, const std::string& part) {
    int n = 0;
    for (auto at = out.find(part); at != std::string::npos; at = out.find(part, at + 1)) ++n;
    return n;
}

class DuelProcess : public ::testing::Test {
protected:
    void SetUp() override {
        roomd_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{ROOMD_EXECUTABLE, "--port", "0", "--timeout-ms", "10000", "--idle-exit", "200"},
            (dir_ / "roomd.txt").string());
        ASSERT_TRUE(roomd_->WaitFor("listening on", 30000)) << roomd_->Output();
        std::string out = roomd_->Output();
        port_ = out.substr(out.rfind(':') + 1);
        port_ = port_.substr(0, port_.find('\n'));
    }
    // Hang guards only: a probe gives up after maxSeconds, and the test waits a little longer for its end.
    static constexpr int kProbeSeconds = 120, kEndMs = (kProbeSeconds + 30) * 1000;
    std::unique_ptr<ChildProcess> Probe(const std::string& name, std::vector<std::string> extra,
                                        int maxSeconds = kProbeSeconds) {
        std::vector<std::string> args{DUEL_PROBE_EXECUTABLE, "--port", port_, "--name", name, "--max-seconds",
                                      std::to_string(maxSeconds)};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<ChildProcess>(args, (dir_ / (name + ".txt")).string());
    }
    // A first in a room as its master, then B: both matched.
    void Pair(std::vector<std::string> a, std::vector<std::string> b) {
        A = Probe("Ann", std::move(a));
        ASSERT_TRUE(A->WaitFor("IN_ROOM master=yes", 60000)) << A->Output();
        B = Probe("Bob", std::move(b));
        ASSERT_TRUE(A->WaitFor("MATCHED master=yes", 60000)) << A->Output();
        ASSERT_TRUE(B->WaitFor("MATCHED master=no", 60000)) << B->Output();
    }

    testsupport::TempDir dir_;
    std::unique_ptr<ChildProcess> roomd_, A, B;
    std::string port_;
};

TEST_F(DuelProcess, HonestDuelStartsTogetherAndNearSimultaneousClaimsGiveOneVerdict) {
    // B's screen loads 800 ms later; both claim a loss over the line at the same second of duel time.
    Pair({"--claim-after-ms", "1500"}, {"--load-delay-ms", "800", "--claim-after-ms", "1500"});
    EXPECT_EQ(A->Wait(kEndMs), 0) << A->Output();
    EXPECT_EQ(B->Wait(kEndMs), 0) << B->Output();
    const std::string a = A->Output(), b = B->Output();

    // One agreed start, the master's stamp + 2000; each switched on its first frame past it.
    const long long start = Field(a, "GAMING", "start");
    ASSERT_GT(start, 0) << a;
    EXPECT_EQ(Field(b, "GAMING", "start"), start) << b;
    // Never before the start, and on the first frame past it: the frame before began ahead of the start, or
    // of the moment the start became known (however long a loaded machine stretches a frame).
    for (const std::string* out : {&a, &b}) {
        EXPECT_GT(Field(*out, "GAMING", "stamp"), start) << *out;
        const long long prev = Field(*out, "GAMING", "prev"), known = Field(*out, "GAMING", "known");
        ASSERT_GT(known, 0) << *out;
        EXPECT_LE(prev, std::max(start, known)) << *out;
    }
    EXPECT_NE(a.find("LOG 收到他玩家发送场景加载完毕事件"), std::string::npos);

    // One verdict: opposite outcomes of the same kind, judged by the master only.
    const std::string wa = Word(a, "VERDICT", "local"), wb = Word(b, "VERDICT", "local");
    ASSERT_FALSE(wa.empty()) << a;
    ASSERT_FALSE(wb.empty()) << b;
    EXPECT_NE(wa, wb);
    EXPECT_EQ(Field(a, "VERDICT", "type"), 1);
    EXPECT_EQ(Field(b, "VERDICT", "type"), 1);
    EXPECT_EQ(Word(a, "VERDICT", "judged"), "yes");
    EXPECT_EQ(Word(b, "VERDICT", "judged"), "no");
    EXPECT_EQ(Count(a, "LOG 执行本地结算结果"), 1);
    EXPECT_EQ(Count(b, "LOG 执行本地结算结果"), 1);
    EXPECT_LE(Count(a, "LOG 已经裁决过了"), 1);
    EXPECT_EQ(Count(b, "verdict outside a running duel"), 0);
}

// False claims, a foreign verdict and start time, inflated bonus time, malformed and unknown calls: the first
// false claim ends the duel as no contest on both sides, and the rest is dropped without harm.
TEST_F(DuelProcess, ACheatingProbeEndsTheDuelAsNoContestAndCrashesNothing) {
    Pair({"--duel-seconds", "4", "--bonus-seconds", "30"}, {"--cheat", "--duel-seconds", "4", "--flood", "30"});
    ASSERT_TRUE(B->WaitFor("CHEATED", 60000)) << B->Output();
    EXPECT_EQ(A->Wait(kEndMs), 0) << A->Output();
    EXPECT_EQ(B->Wait(kEndMs), 0) << B->Output();
    const std::string a = A->Output(), b = B->Output();
    EXPECT_NE(a.find("NO_CONTEST master=yes online=0"), std::string::npos) << a;
    EXPECT_NE(b.find("NO_CONTEST master=no"), std::string::npos) << b;
    EXPECT_EQ(Word(a, "VERDICT", "local"), "") << "the master applied no verdict: " << a;
    EXPECT_GE(Count(a, "implausible claim refused"), 1) << a;
    EXPECT_GE(Count(a, "start time from actor"), 1);
    EXPECT_GE(Count(a, "verdict from actor"), 1);
    EXPECT_GE(Count(a, "remote call NoSuchMethod"), 1);
    EXPECT_GE(Count(a, "remote call _OnPlumoraGenerate"), 1);
    EXPECT_EQ(roomd_->Wait(0), -1) << "roomd still serving";
}

// One way of cheating at a time, from either seat: the honest side never applies a loss, and the duel ends as
// no contest on both sides.
class DuelForgery : public DuelProcess, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(DuelForgery, EndsAsNoContestOnBothSides) {
    const auto [forge, cheaterIsMaster] = GetParam();
    std::vector<std::string> cheat{"--forge", forge}, honest{};
    Pair(cheaterIsMaster ? cheat : honest, cheaterIsMaster ? honest : cheat);
    ChildProcess& h = cheaterIsMaster ? *B : *A;
    ChildProcess& c = cheaterIsMaster ? *A : *B;
    EXPECT_EQ(h.Wait(kEndMs), 0) << h.Output();
    EXPECT_EQ(c.Wait(kEndMs), 0) << c.Output();
    const std::string ho = h.Output(), co = c.Output();
    EXPECT_NE(co.find("FORGED "), std::string::npos) << co;
    EXPECT_NE(ho.find("NO_CONTEST"), std::string::npos) << ho;
    EXPECT_NE(Word(ho, "VERDICT", "local"), "lose") << ho;
    EXPECT_NE(ho.find("NO_CONTEST master=" + std::string(cheaterIsMaster ? "no" : "yes") + " online=0"),
              std::string::npos)
        << "the honest side counted nothing: " << ho;
    EXPECT_NE(co.find("NO_CONTEST"), std::string::npos) << "the cheater was told: " << co;
    EXPECT_EQ(roomd_->Wait(0), -1) << "roomd still serving";
}

INSTANTIATE_TEST_SUITE_P(EachWayFromEitherSeat, DuelForgery,
                         ::testing::Combine(::testing::Values("top", "bonus", "drop", "verdict"), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "ByTheMaster" : "ByTheOtherSide");
                         });

// A flood over the service's message rate, once the master has said that it plays: roomd drops the flooder,
// and the master wins as the other player left during play.
TEST_F(DuelProcess, FloodingProbeIsDroppedAndTheMasterWinsByLeave) {
    Pair({}, {"--forge", "flood", "--flood", "1000"});
    EXPECT_EQ(A->Wait(kEndMs), 0) << A->Output();
    EXPECT_EQ(B->Wait(kEndMs), 0) << B->Output();
    const std::string a = A->Output(), b = B->Output();
    EXPECT_NE(b.find("LINK_LOST"), std::string::npos) << b;
    EXPECT_NE(a.find("OTHER_LEFT"), std::string::npos) << a;
    EXPECT_EQ(Word(a, "VERDICT", "local"), "win") << a;
    EXPECT_EQ(Field(a, "VERDICT", "type"), 3);
    EXPECT_NE(roomd_->Output().find("over the message rate"), std::string::npos) << roomd_->Output();
    EXPECT_EQ(roomd_->Wait(0), -1) << "roomd still serving";
}

// Two games through their windows: A creates a room and shows its number from a real rankd, B types it and
// joins, both count down into the duel and both end on the result window with matching outcomes, then home
// with the chooser; and two random searchers meet the same way.
class DuelWindowsProcess : public DuelProcess {
protected:
    std::unique_ptr<ChildProcess> WindowProbe(const std::string& name, std::vector<std::string> extra) {
        extra.insert(extra.end(), {"--rank-port", std::to_string(rankd_.Port()), "--rank-keys",
                                   testsupport::TestRankdKeys().dir.string()});
        return Probe(name, std::move(extra));
    }
    // Both reached the duel, A's claim ended it, and both sides agree on the outcome.
    void ExpectOneOutcome() {
        EXPECT_EQ(A->Wait(kEndMs), 0) << A->Output();
        EXPECT_EQ(B->Wait(kEndMs), 0) << B->Output();
        const std::string a = A->Output(), b = B->Output();
        for (const std::string* out : {&a, &b}) {
            for (const char* count : {"COUNT 3", "COUNT 2", "COUNT 1", "COUNT GO!"})
                EXPECT_NE(out->find(count), std::string::npos) << *out;
            EXPECT_NE(out->find("GAMING"), std::string::npos) << *out;
            EXPECT_NE(out->find("match_shown=no"), std::string::npos) << "the loaded duel hides the matchmaking window";
            EXPECT_NE(out->find("HOME_CHOOSER"), std::string::npos) << *out;
        }
        // A touched the line: A lost and B won, by the same kind.
        EXPECT_EQ(Word(a, "RESULT", "win"), "no") << a;
        EXPECT_EQ(Word(b, "RESULT", "win"), "yes") << b;
        EXPECT_EQ(Field(a, "RESULT", "type"), 1);
        EXPECT_EQ(Field(b, "RESULT", "type"), 1);
        EXPECT_NE(a.find("Touched the red line, you lost."), std::string::npos) << a;
        EXPECT_NE(b.find("Opponent touched the red line, you won."), std::string::npos) << b;
    }

    testsupport::RankdProcess rankd_;
};

TEST_F(DuelWindowsProcess, FriendJoinsACreatedRoomByItsNumberAndBothEndOnTheResult) {
    ASSERT_TRUE(rankd_.Running());
    A = WindowProbe("Ann", {"--windows", "create", "--claim-after-ms", "2500"});
    ASSERT_TRUE(A->WaitFor("ROOM_NUMBER ", 60000)) << A->Output();
    const std::string out = A->Output();
    const auto at = out.find("ROOM_NUMBER ") + 12;
    const std::string room = out.substr(at, out.find('\n', at) - at);
    ASSERT_FALSE(room.empty());
    B = WindowProbe("Bob", {"--windows", "join", "--room", room});
    ExpectOneOutcome();
    EXPECT_NE(B->Output().find("JOINING " + room), std::string::npos);
}

TEST_F(DuelWindowsProcess, TwoRandomSearchersMeetAndBothEndOnTheResult) {
    ASSERT_TRUE(rankd_.Running());
    A = WindowProbe("Ann", {"--windows", "rand", "--claim-after-ms", "2500"});
    ASSERT_TRUE(A->WaitFor("MATCHMAKING rand", 60000)) << A->Output();
    B = WindowProbe("Bob", {"--windows", "rand"});
    ExpectOneOutcome();
}

using Pile = std::map<std::string, std::pair<int, int>>;

// The pieces of every "PILE own|mirror" line, in order: id to wire position.
std::vector<Pile> Piles(const std::string& out, const std::string& side) {
    std::vector<Pile> piles;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("PILE " + side + " ", 0) != 0) continue;
        Pile& pile = piles.emplace_back();
        std::istringstream words(l);
        for (std::string w; words >> w;) {
            const auto colon = w.find(':'), comma = w.find(',');
            if (colon == std::string::npos || comma == std::string::npos) continue;
            pile[w.substr(0, colon)] = {std::stoi(w.substr(colon + 1, comma - colon - 1)),
                                        std::stoi(w.substr(comma + 1))};
        }
    }
    return piles;
}

// The last line of `out` that starts with `prefix`, empty without one.
std::string LastLine(const std::string& out, const std::string& prefix) {
    std::string last;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) last = l;
    return last;
}

// Two games on one roomd drop pieces; each tells each rest of its own pile, the test passes the last one on
// to the other, and the other takes its picture once its copy holds those pieces and stays unmoved: each
// shows the other's pile in its small copy, piece for piece, and A's shake replays on B's copy of A's box.
TEST_F(DuelWindowsProcess, EachScreenShowsTheOthersPileAndTheShakeReplays) {
    ASSERT_TRUE(rankd_.Running());
    const char* dir = std::getenv("PLUMORA_SCREENSHOT_DIR");
    auto shot = [&](const char* name) {
        return dir ? std::vector<std::string>{"--shot", (std::filesystem::path(dir) / name).string()}
                   : std::vector<std::string>{};
    };
    // A ends the duel once both pictures are taken.
    const std::string claim = (dir_ / "claim").string();
    const std::filesystem::path toA = dir_ / "pile_for_a", toB = dir_ / "pile_for_b";
    std::vector<std::string> a{"--windows",     "rand", "--drops",      "9",          "--drop-every-ms",  "500",
                               "--shake-at-ms", "5000", "--shot-at-ms", "9000",       "--claim-after-ms", "12500",
                               "--claim-file",  claim,  "--other-pile-file", toA.string()};
    std::vector<std::string> b{"--windows",    "rand", "--drops", "9", "--drop-every-ms", "550",
                               "--shot-at-ms", "9000", "--other-pile-file", toB.string()};
    for (auto [args, name] : {std::pair{&a, "duel_pair_a.png"}, {&b, "duel_pair_b.png"}}) {
        auto extra = shot(name);
        args->insert(args->end(), extra.begin(), extra.end());
    }
    A = WindowProbe("Ann", a);
    ASSERT_TRUE(A->WaitFor("MATCHMAKING rand", 60000)) << A->Output();
    B = WindowProbe("Bob", b);
    // Passes each side's last rest on to the other until both pictures are taken (or a probe has ended).
    auto relay = [](const std::string& from, const std::filesystem::path& to, std::string& sent) {
        const std::string rest = LastLine(from, "PILE own ");
        if (rest.empty() || rest == sent) return;
        sent = rest;
        const std::filesystem::path part = to.string() + ".part";
        std::ofstream(part) << rest << "\n";
        std::filesystem::rename(part, to);
    };
    std::string sentToA, sentToB;
    // A hang guard only: each probe gives up on its own well before it.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(kProbeSeconds + 30);
    while (std::chrono::steady_clock::now() < guard) {
        const std::string outA = A->Output(), outB = B->Output();
        const bool both = outA.find("PILE mirror") != std::string::npos && outB.find("PILE mirror") != std::string::npos;
        if (both || A->Wait(0) != -1 || B->Wait(0) != -1) break;
        relay(outA, toB, sentToB);
        relay(outB, toA, sentToA);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ofstream(claim) << "both pictures taken\n";
    EXPECT_EQ(A->Wait(kEndMs), 0) << A->Output();
    EXPECT_EQ(B->Wait(kEndMs), 0) << B->Output();
    const std::string outA = A->Output(), outB = B->Output();
    for (const std::string* out : {&outA, &outB}) EXPECT_NE(out->find("RESULT win="), std::string::npos) << *out;
    EXPECT_NE(outA.find("SHAKE_USED"), std::string::npos) << outA;
    EXPECT_NE(outB.find("REPLAY 60002 button=grey"), std::string::npos)
        << "A's shake plays on B's copy and greys its button";
    if (dir) {
        EXPECT_NE(outA.find("SCREENSHOT ok=yes"), std::string::npos);
        EXPECT_NE(outB.find("SCREENSHOT ok=yes"), std::string::npos);
    }
    // Within one snapshot period's travel of a settling piece (wire units: canvas units of the own box).
    constexpr int kNear = 90;
    for (auto [own, mirror] : {std::pair{&outA, &outB}, {&outB, &outA}}) {
        const std::vector<Pile> shownAll = Piles(*mirror, "mirror");
        ASSERT_EQ(shownAll.size(), 1u) << *mirror;
        const Pile& shown = shownAll.front();
        // The rest the copy was taken at: the last told with the same pieces.
        const std::vector<Pile> rests = Piles(*own, "own");
        const Pile* real = nullptr;
        for (const Pile& rest : rests) {
            bool same = rest.size() == shown.size();
            for (const auto& [id, at] : rest) same = same && shown.count(id) == 1;
            if (same) real = &rest;
        }
        ASSERT_NE(real, nullptr) << "no rest told with the pieces the copy shows: " << *own << *mirror;
        EXPECT_GE(real->size(), 3u) << *own;
        for (const auto& [id, at] : *real) {
            const auto& [x, y] = shown.at(id);
            EXPECT_NEAR(x, at.first, kNear) << id;
            EXPECT_NEAR(y, at.second, kNear) << id;
        }
    }
}

}  // namespace
#endif
