// rankd under clients that hold connections open, drip their headers, or are killed with it mid-storm.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// Whether the other side has closed the connection (or reset it) within `wait`.
bool ClosedWithin(int fd, std::chrono::milliseconds wait) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[512];
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    return n <= 0;
}

void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string Score(const std::string& user, int score) {
    return testsupport::SignedBody(Json{{"UserID", user}, {"Username", "P"}, {"Score", score}, {"Country", "English"}},
                                   ",s=" + std::to_string(score), user);
}

TEST(RankdConnectionsTest, HeldAndDrippingConnectionsFromOneAddressDoNotKeepOthersWaiting) {
    RaiseDescriptorLimit();
    testsupport::RankdProcess rankd({"--max-per-address", "32", "--request-deadline", "3", "--idle-timeout", "30"});
    ASSERT_TRUE(rankd.Running());

    std::vector<int> idle, dripping;
    for (int i = 0; i < 1000; ++i)
        if (int fd = testsupport::ConnectFrom("127.0.0.1", rankd.Port()); fd >= 0) idle.push_back(fd);
    const std::string start = std::string("POST ") + ZelmorRankHelper::kRankPath + " HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 200; ++i)
        if (int fd = testsupport::ConnectFrom("127.0.0.1", rankd.Port()); fd >= 0) {
            send(fd, start.data(), start.size(), MSG_NOSIGNAL);
            dripping.push_back(fd);
        }
    EXPECT_EQ(idle.size(), 1000u) << "the backlog takes every connect";

    // A header line a second on every dripping connection while the others post (bounded: 20 lines).
    std::atomic<bool> posting{true};
    std::thread drip([&] {
        for (int line = 0; line < 20 && posting; ++line) {
            for (int fd : dripping) send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    int answered = 0;
    for (int i = 0; i < 60; ++i)
        answered += testsupport::PostInOneSend("127.0.0.2", rankd.Port(), Score("p-" + std::to_string(i), i)) == 200;
    posting = false;
    drip.join();
    EXPECT_EQ(answered, 60);

    // The one address holds at most its share; the rest were closed as they came.
    int open = 0;
    for (int fd : idle) open += !ClosedWithin(fd, std::chrono::milliseconds(0));
    for (int fd : dripping) open += !ClosedWithin(fd, std::chrono::milliseconds(0));
    EXPECT_LE(open, 32);
    for (int fd : idle) close(fd);
    for (int fd : dripping) close(fd);

    std::string reply;
    ASSERT_EQ(rankd.RawPost(ZelmorRankHelper::kRankPath, Json{{"RankID", 5}}.dump(), &reply), 200);
    EXPECT_EQ(nlohmann::json::parse(reply)["Rank"].size(), 60u);
}

// The connections each of rankd's serving threads watches: one epoll set per thread, its sockets counted from
// /proc.
std::vector<int> ConnectionsPerThread(int pid) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    auto isSocket = [&](const std::string& fd) {
        char target[256] = {};
        const ssize_t n = readlink((fds + fd).c_str(), target, sizeof target - 1);
        return n > 0 && std::string(target, static_cast<size_t>(n)).starts_with("socket:");
    };
    std::vector<int> out;
    for (const auto& entry : std::filesystem::directory_iterator(fds)) {
        char target[256] = {};
        const ssize_t n = readlink(entry.path().c_str(), target, sizeof target - 1);
        if (n <= 0 || std::string(target, static_cast<size_t>(n)).find("eventpoll") == std::string::npos) continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + entry.path().filename().string());
        int sockets = 0;
        for (std::string line; std::getline(info, line);)
            if (line.starts_with("tfd:")) sockets += isSocket(std::to_string(std::atoi(line.c_str() + 4)));
        out.push_back(sockets);
    }
    return out;
}

// A burst of keep-alive clients is shared out among the serving threads: one thread holding most of them
// would leave the other cores idle while its clients wait for it.
TEST(RankdConnectionsTest, ABurstOfConnectionsIsSharedAmongTheServingThreads) {
    constexpr int kThreads = 4, kPerThread = 4;
    testsupport::RankdProcess rankd({"--threads", std::to_string(kThreads)});
    ASSERT_TRUE(rankd.Running());
    std::vector<int> clients;
    for (int i = 0; i < kThreads * kPerThread; ++i)
        if (int fd = testsupport::ConnectFrom("127.0.0.1", rankd.Port()); fd >= 0) clients.push_back(fd);
    ASSERT_EQ(clients.size(), static_cast<size_t>(kThreads * kPerThread));
    // One answered request on each, so that every connection has been taken by a thread.
    const std::string lookup = "GET /json/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int fd : clients) {
        ASSERT_EQ(send(fd, lookup.data(), lookup.size(), MSG_NOSIGNAL), static_cast<ssize_t>(lookup.size()));
        std::string reply;
        while (reply.find("country_code") == std::string::npos || !reply.ends_with("}")) {
            pollfd p{fd, POLLIN, 0};
            ASSERT_GT(poll(&p, 1, 20000), 0) << "no answer";
            char buffer[1024];
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            ASSERT_GT(n, 0);
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    const std::vector<int> shares = ConnectionsPerThread(rankd.Pid());
    ASSERT_EQ(shares.size(), static_cast<size_t>(kThreads));
    // In turn by descriptor: a descriptor taken by something else between two connections moves one.
    for (int share : shares) {
        EXPECT_GE(share, kPerThread - 1) << ::testing::PrintToString(shares);
        EXPECT_LE(share, kPerThread + 1) << ::testing::PrintToString(shares);
    }
    for (int fd : clients) close(fd);
}

TEST(RankdConnectionsTest, AConnectionThatDripsItsHeadersIsCutAtTheRequestDeadline) {
    testsupport::RankdProcess rankd({"--request-deadline", "2", "--idle-timeout", "30"});
    ASSERT_TRUE(rankd.Running());
    int fd = testsupport::ConnectFrom("127.0.0.3", rankd.Port());
    ASSERT_GE(fd, 0);
    const std::string start = std::string("POST ") + ZelmorRankHelper::kRankPath + " HTTP/1.1\r\nHost: x\r\n";
    send(fd, start.data(), start.size(), MSG_NOSIGNAL);
    // Never idle: a header line every half second, for at most 20 s.
    bool cut = false;
    for (int line = 0; line < 40 && !cut; ++line) {
        send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
        cut = ClosedWithin(fd, std::chrono::milliseconds(500));
    }
    close(fd);
    EXPECT_TRUE(cut);
    // Others are still served.
    EXPECT_EQ(testsupport::PostInOneSend("127.0.0.3", rankd.Port(), Score("p-after", 5)), 200);
}

// The player's all-time best as the service reads it back ("" when it has none).
std::string BestOf(const testsupport::RankdProcess& rankd, const std::string& user) {
    std::string reply;
    rankd.RawPost(ZelmorRankHelper::kRankPath, Json{{"RankID", 0}, {"UserID", user}}.dump(), &reply);
    auto own = nlohmann::json::parse(reply, nullptr, false);
    if (!own.is_object() || !own["Rank"].is_object() || !own["Rank"]["History_Score"].is_string()) return "";
    return own["Rank"]["History_Score"].get<std::string>();
}

// What another program's own SQLite gets from reading the store: SQLITE_OK, or the error code of the read.
int ReadFromAnotherProgram(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM board", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// One rankd serves a store: a second one started on it says why and exits at once, another program's reads
// are refused, and the first goes on serving with nothing changed. Once it has stopped the file is free.
TEST(RankdConnectionsTest, AStoreInUseIsRefusedToASecondRankdAndToOtherPrograms) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    ASSERT_EQ(testsupport::PostInOneSend("127.0.0.1", rankd.Port(), Score("first-1", 700)), 200);
    const std::filesystem::path store = rankd.DataDir() / "rank.db";

    const testsupport::RankdKeys& keys = testsupport::TestRankdKeys();
    // --idle-exit only bounds the wait should a second one start after all.
    std::vector<std::string> args{PLUMORA_RANKD, "--port", "0", "--db", store.string(), "--key",
                                  keys.privateKey.string(), "--pass-file", keys.passFile.string(), "--idle-exit", "5"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    pid_t second = -1;
    ASSERT_EQ(posix_spawn(&second, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << said;
    EXPECT_NE(said.find("in use by another process"), std::string::npos) << said;
    EXPECT_EQ(said.find("listening"), std::string::npos) << said;

    EXPECT_EQ(ReadFromAnotherProgram(store), SQLITE_BUSY);

    ASSERT_EQ(testsupport::PostInOneSend("127.0.0.1", rankd.Port(), Score("first-2", 800)), 200);
    EXPECT_EQ(BestOf(rankd, "first-1"), "700");
    EXPECT_EQ(BestOf(rankd, "first-2"), "800");
    rankd.Stop();
    EXPECT_EQ(ReadFromAnotherProgram(store), SQLITE_OK);
}

// Whatever rankd acknowledged is on the boards after a kill -9 in the middle of a storm of writes.
TEST(RankdConnectionsTest, NothingAcknowledgedIsLostWhenKilledUnderAWriteStorm) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    constexpr int kWriters = 8, kPostsEach = 150;
    std::vector<std::vector<std::string>> bodies(kWriters);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kPostsEach; ++i) {
            const std::string user = "storm-" + std::to_string(w) + "-" + std::to_string(i);
            bodies[w].push_back(Score(user, 1000 + w * kPostsEach + i));
        }
    std::mutex mutex;
    std::map<std::string, int> acknowledged;
    std::atomic<int> acks{0};
    const int port = rankd.Port();
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kPostsEach; ++i) {
                if (testsupport::PostInOneSend("127.0.0.1", port, bodies[w][i]) != 200) continue;
                std::lock_guard lock(mutex);
                acknowledged["storm-" + std::to_string(w) + "-" + std::to_string(i)] = 1000 + w * kPostsEach + i;
                ++acks;
            }
        });
    // Killed once a good part has been acknowledged, while the writers still send.
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (acks < kWriters * kPostsEach / 3 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rankd.Kill();
    for (auto& t : writers) t.join();
    ASSERT_GT(acknowledged.size(), 0u);
    ASSERT_LT(acknowledged.size(), static_cast<size_t>(kWriters * kPostsEach)) << "the kill came mid-storm";

    ASSERT_TRUE(rankd.Restart());
    int missing = 0;
    for (const auto& [user, score] : acknowledged) {
        std::string reply;
        rankd.RawPost(ZelmorRankHelper::kRankPath, Json{{"RankID", 0}, {"UserID", user}}.dump(), &reply);
        auto own = nlohmann::json::parse(reply, nullptr, false);
        if (!own.is_object() || own["Rank"]["History_Score"] != std::to_string(score)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << acknowledged.size() << " acknowledged";
}

// One transaction far larger than a post's (a seed of thousands of players, which also spills the page
// cache) reads back whole from the service's other connections, after a kill -9, and next to later posts.
TEST(RankdConnectionsTest, ALargeTransactionReadsBackWholeFromOtherConnectionsAndAfterAKill) {
    constexpr int kPlayers = 6000;
    nlohmann::json players = nlohmann::json::array();
    for (int i = 0; i < kPlayers; ++i)
        players.push_back({{"UserID", "bulk-" + std::to_string(i)},
                           {"Username", "Bulk " + std::to_string(i)},
                           {"Country", "English"},
                           {"score", 100000 + i},
                           {"points", i}});
    testsupport::TempDir dir;
    const std::string seedFile = (dir.Path() / "seed.json").string();
    std::ofstream(seedFile) << nlohmann::json{{"players", players}}.dump();
    testsupport::RankdProcess rankd({"--seed", seedFile});
    ASSERT_TRUE(rankd.Running());

    auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        std::string reply;
        ASSERT_EQ(rankd.RawPost(ZelmorRankHelper::kRankPath, Json{{"RankID", 5}, {"UserID", "bulk-0"}}.dump(), &reply),
                  200);
        auto board = nlohmann::json::parse(reply, nullptr, false);
        ASSERT_TRUE(board.is_object());
        ASSERT_EQ(board["Rank"].size(), 100u);
        EXPECT_EQ(board["Rank"][0]["UserID"], "bulk-" + std::to_string(kPlayers - 1));
        for (int i : {0, kPlayers / 2, kPlayers - 1}) {
            const std::string user = "bulk-" + std::to_string(i);
            ASSERT_EQ(rankd.RawPost(ZelmorRankHelper::kRankPath, Json{{"RankID", 0}, {"UserID", user}}.dump(), &reply),
                      200);
            auto own = nlohmann::json::parse(reply, nullptr, false);
            ASSERT_TRUE(own.is_object()) << reply;
            EXPECT_EQ(own["Rank"]["History_Score"], std::to_string(100000 + i)) << user;
            EXPECT_EQ(own["Rank"]["Username"], "Bulk " + std::to_string(i)) << user;
        }
    };
    expectWhole("just written");
    rankd.Kill();
    ASSERT_TRUE(rankd.Restart());
    expectWhole("after a kill -9");
    // Later posts, each a small commit of its own, land beside it.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(testsupport::PostInOneSend("127.0.0.1", rankd.Port(), Score("late-" + std::to_string(i), 5 + i)), 200);
    std::string reply;
    rankd.RawPost(ZelmorRankHelper::kRankPath, Json{{"RankID", 0}, {"UserID", "late-49"}}.dump(), &reply);
    auto own = nlohmann::json::parse(reply, nullptr, false);
    ASSERT_TRUE(own.is_object()) << reply;
    EXPECT_EQ(own["Rank"]["History_Score"], "54");
    expectWhole("beside later posts");
}

}  // namespace
