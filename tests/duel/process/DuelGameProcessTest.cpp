// The game itself, headless, in processes of its own: two of them duel through roomd from the player's
// buttons to the result, during a connect flood from another loopback address; and the game against a probe
// that cheats, from either seat. Results go to a rankd on a loopback port; the saved records are read after.
#include "TestPaths.h"
#include "engine/platform/AssetFolders.h"
#if defined(ROOMD_EXECUTABLE) && defined(ROOMD_PROBE_EXECUTABLE) && defined(DUEL_PROBE_EXECUTABLE) && \
    defined(PLUMORA_EXECUTABLE) && defined(PLUMORA_RANKD) && defined(PLUMORA_BUILD_ASSETS)
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using json = nlohmann::json;

// The build's own key pair: the game ships its public half.
const fs::path kKeys = fs::path(PLUMORA_BUILD_ASSETS) / ".." / "rankd-keys";

// The port in "<name> listening on HOST:PORT".
std::string PortOf(const std::string& out, const std::string& name) {
    auto at = out.find(name + " listening on ");
    if (at == std::string::npos) return {};
    at = out.find(':', at + name.size() + 14);
    return out.substr(at + 1, out.find_first_not_of("0123456789", at + 1) - at - 1);
}

// The last STATS line's value of `key`, -1 without one.
long Stat(const std::string& out, const std::string& key) {
    auto line = out.rfind("STATS ");
    if (line == std::string::npos) return -1;
    auto at = out.find(" " + key + "=", line);
    return at == std::string::npos ? -1 : std::stol(out.substr(at + key.size() + 2));
}

// The player's taps from home into a random match: the day's two popups closed beside them, the duel
// button, the random match, the gadget setup's start. Then, for a piler, a drop in the middle of the box
// every half second until the line is reached (the same spot on the matchmaking and result windows is
// empty); a player who does not drop has the idle drop do it.
std::string Script(bool pile) {
    std::ostringstream s;
    s << "1.6 tap 540 1900\n2.6 tap 540 1900\n3.5 tap 713 327\n5.0 tap 540 1105\n6.5 tap 540 261\n";
    if (pile)
        for (int i = 0; i < 300; ++i) s << 8 + 0.5 * i << " tap 540 1000\n";
    s << "170 quit\n";
    return s.str();
}

// The flood reached roomd (the system may drop some of it on a busy machine) and nearly every handshake it
// saw was turned away: a few per expiry are let through to the handshake slots.
void ExpectFloodTurnedAway(const std::string& stats) {
    const long seen = Stat(stats, "handshakes"), refused = Stat(stats, "refused_handshakes");
    EXPECT_GT(seen, 1000) << stats.substr(stats.rfind("STATS "));
    EXPECT_GE(refused, seen - 500) << stats.substr(stats.rfind("STATS "));
}

class DuelGames : public ::testing::Test {
protected:
    void SetUp() override {
        // No test here is about a silent peer: a generous drop time, so a game starved for seconds on a loaded
        // machine is not dropped mid-duel.
        roomd_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{ROOMD_EXECUTABLE, "--port", "0", "--timeout-ms", "30000", "--idle-exit", "200",
                                     "--report-ms", "500"},
            (dir_.Path() / "roomd.txt").string());
        ASSERT_TRUE(roomd_->WaitFor("roomd listening on", 30000)) << roomd_->Output();
        roomPort_ = PortOf(roomd_->Output(), "roomd");
        rankd_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{PLUMORA_RANKD, "--port", "0", "--db", (dir_.Path() / "rank.db").string(), "--key",
                                     (kKeys / "private_key.pem").string(), "--pass-file",
                                     (kKeys / "pass_phrase.txt").string(), "--control", "--idle-exit", "200"},
            (dir_.Path() / "rankd.txt").string());
        ASSERT_TRUE(rankd_->WaitFor("rankd listening on", 30000)) << rankd_->Output();
        rankPort_ = PortOf(rankd_->Output(), "rankd");
    }

    // A player's data folder: a name and an id, past the building guide.
    fs::path Player(const std::string& name) {
        fs::path data = dir_.Path() / name;
        fs::create_directories(data);
        auto store = eng::PrefStore::Open(data / "prefs.db");
        store->SetString("UserName", name);
        store->SetString("UserID", "id-" + name);
        store->SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        return data;
    }
    std::unique_ptr<ChildProcess> Game(const std::string& name, bool pile, const std::string& bind, unsigned seed) {
        const fs::path data = Player(name);
        const fs::path script = dir_.Path() / (name + ".script");
        std::ofstream(script) << Script(pile);
        std::vector<std::string> args{PLUMORA_EXECUTABLE,
                                      "--headless",
                                      "--debug",
                                      "--data-dir",
                                      data.string(),
                                      "--seed",
                                      std::to_string(seed),
                                      "--script",
                                      script.string(),
                                      "--room-host",
                                      "127.0.0.1:" + roomPort_,
                                      "--rank-host",
                                      "127.0.0.1:" + rankPort_,
                                      "--rank-http",
                                      "--rank-pass-file",
                                      (kKeys / "pass_phrase.txt").string()};
        if (!bind.empty()) args.insert(args.end(), {"--room-bind", bind});
        return std::make_unique<ChildProcess>(args, (dir_.Path() / (name + ".txt")).string());
    }
    std::unique_ptr<ChildProcess> Cheat(const std::string& forge, const std::string& searchFile = {}) {
        std::vector<std::string> args{
            DUEL_PROBE_EXECUTABLE, "--port", roomPort_,     "--name",  "Cheat",       "--forge",     forge,
            "--max-seconds",       "120",    "--rank-port", rankPort_, "--rank-keys", kKeys.string()};
        if (!searchFile.empty()) args.insert(args.end(), {"--search-file", searchFile});
        return std::make_unique<ChildProcess>(args, (dir_.Path() / ("cheat-" + forge + ".txt")).string());
    }
    // The duel statistics saved in a player's record: (duels, wins).
    std::pair<int, int> Saved(const std::string& name) {
        auto store = eng::PrefStore::Open(dir_.Path() / name / "prefs.db");
        json record = json::parse(store->GetString("playerSave_PlayerData", "{}"), nullptr, false);
        if (!record.is_object()) return {-1, -1};
        return {record.value("matchCount", 0), record.value("matchWin", 0)};
    }
    // The duel results rankd was sent: user id to the outcomes posted (true a win).
    std::multimap<std::string, bool> Posted() {
        std::multimap<std::string, bool> posted;
        httplib::Client client("127.0.0.1", std::stoi(rankPort_));
        client.set_read_timeout(10);
        auto res = client.Post("/_control/log", "{}", "application/json");
        json log = res && res->status == 200 ? json::parse(res->body, nullptr, false) : json();
        if (!log.is_object() || !log.contains("requests")) return posted;
        for (const json& r : log["requests"]) {
            json body = json::parse(r.value("body", std::string("{}")), nullptr, false);
            if (!body.is_object() || body.value("PostID", 0) != 2) continue;
            const std::string tail = r.contains("token") ? r["token"].value("tail", std::string()) : "";
            posted.emplace(body.value("UserID", std::string()), tail.find("i=1") != std::string::npos);
        }
        return posted;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<ChildProcess> roomd_, rankd_;
    std::string roomPort_, rankPort_;
};

constexpr const char* kApplied = "执行本地结算结果,isLocalWin:";
constexpr const char* kPosted = "天梯分数发送成功,isWin:";

// From the home buttons to the result window and its post: the piler touches the line and loses, the other
// wins; both send from loopback addresses of their own while a third floods roomd with forged handshakes.
TEST_F(DuelGames, TwoGamesPlayAWholeDuelThroughAConnectFlood) {
    ASSERT_TRUE(roomd_->WaitFor("STATS ", 30000));
    const long before = Stat(roomd_->Output(), "rss_kb");
    ChildProcess flood({ROOMD_PROBE_EXECUTABLE, "--port", roomPort_, "--bind", "127.0.0.1", "--flood-connects", "50000",
                        "--flood-ms", "25000"},
                       (dir_.Path() / "flood.txt").string());
    ASSERT_TRUE(flood.WaitFor("FLOODING", 30000)) << flood.Output();
    auto ann = Game("Ann", true, "127.0.0.2", 1);
    auto bob = Game("Bob", false, "127.0.0.3", 2);
    ASSERT_TRUE(ann->WaitFor(std::string(kApplied) + "False", 150000)) << ann->Output();
    ASSERT_TRUE(bob->WaitFor(std::string(kApplied) + "True", 60000)) << bob->Output();
    // Each result goes to rankd once the verdict stands on both sides: each game says when rankd took it.
    EXPECT_TRUE(ann->WaitFor(std::string(kPosted) + "False", 60000)) << ann->Output();
    EXPECT_TRUE(bob->WaitFor(std::string(kPosted) + "True", 60000)) << bob->Output();
    const std::multimap<std::string, bool> posted = Posted();
    ann->Kill();
    bob->Kill();
    EXPECT_NE(ann->Output().find("TriggerLose gameWinType:CrossLine"), std::string::npos);
    EXPECT_EQ(Saved("Ann"), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(Saved("Bob"), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(posted, (std::multimap<std::string, bool>{{"id-Ann", false}, {"id-Bob", true}}));

    EXPECT_EQ(flood.Wait(120000), 0) << flood.Output();
    EXPECT_NE(flood.Output().find("FLOODED sent=50000"), std::string::npos) << flood.Output();
    // A report made after the flood ended (a hang guard only: roomd reports every half second).
    const std::size_t seen = roomd_->Output().size();
    for (int i = 0; i < 300 && roomd_->Output().find("STATS ", seen) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string stats = roomd_->Output();
    ExpectFloodTurnedAway(stats);
    // Well under what keeping anything per forged datagram would take.
    EXPECT_LT(Stat(stats, "rss_kb") - before, 8192) << "kB grown during the flood";
}

// A probe that cheats in one way, in either seat: the game never records a loss, posts nothing, and the
// cheater's win is never posted.
class DuelGameAgainstCheat : public DuelGames, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(DuelGameAgainstCheat, RecordsNoLossAndNothingIsPosted) {
    const auto [forge, cheaterIsMaster] = GetParam();
    std::unique_ptr<ChildProcess> cheat, game;
    if (cheaterIsMaster) {
        cheat = Cheat(forge);
        ASSERT_TRUE(cheat->WaitFor("IN_ROOM master=yes", 60000)) << cheat->Output();
        game = Game("Game", false, {}, 1);
    } else {
        // The cheat starts up first and searches once the game holds its room, long before the game's wait
        // for a person gives way to the computer opponent.
        const std::string search = (dir_.Path() / "search").string();
        cheat = Cheat(forge, search);
        ASSERT_TRUE(cheat->WaitFor("READY", 90000)) << cheat->Output();
        game = Game("Game", false, {}, 1);
        ASSERT_TRUE(game->WaitFor("成功加入房间,你当前是不是房主:True", 90000)) << game->Output();
        std::ofstream(search) << "the game holds its room\n";
    }
    ASSERT_TRUE(cheat->WaitFor("FORGED ", 90000)) << cheat->Output();
    ASSERT_TRUE(game->WaitFor("duel ends without a result", 60000)) << game->Output();
    EXPECT_EQ(cheat->Wait(150000), 0) << cheat->Output();
    game->Kill();
    EXPECT_NE(cheat->Output().find("NO_CONTEST"), std::string::npos) << cheat->Output();
    EXPECT_EQ(game->Output().find(std::string(kApplied) + "False"), std::string::npos) << game->Output();
    EXPECT_EQ(Saved("Game"), (std::pair<int, int>{0, 0}));
    // Nothing at all was posted: no loss of the game's, no win of the cheat's.
    EXPECT_TRUE(Posted().empty());
}

INSTANTIATE_TEST_SUITE_P(EitherSeat, DuelGameAgainstCheat,
                         ::testing::Combine(::testing::Values("top", "verdict"), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "ByTheMaster" : "ByTheOtherSide");
                         });

}  // namespace
#endif
