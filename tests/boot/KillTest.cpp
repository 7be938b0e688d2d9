#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include "app/JsonHelper.h"
#include "engine/prefs/PrefStore.h"
#include "player/FruitData.h"
#include "player/PlayerSave_LevelData.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/SaveDateTime.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStoredBest = 500;
constexpr int kStoredScore = 62;
constexpr int kStoredMerges = 4;

PlayerSave_LevelData StoredGame() {
    PlayerSave_LevelData game;
    game.lastScore = kStoredScore;
    game.nowPlumoraLevel = 2;
    game.nextPlumoraLevel = 3;
    game.lastGameStartTime = SaveDateTime::FromCivil(2026, 1, 2, 10, 20, 30);
    game.lastGameMergeCount = kStoredMerges;
    // Six pieces resting on the floor of the box (canvas units).
    const int levels[] = {1, 2, 3, 4, 5, 1};
    for (int i = 0; i < 6; ++i) game.fruitDatas.push_back({levels[i], 260.0f + 110.0f * i, 300.0f});
    return game;
}

// A player's data folder holding a best score and an unfinished classic game (and a name, so the game
// starts at home and the script presses Play).
void SeedDataDir(const fs::path& dir, bool named) {
    auto store = eng::PrefStore::Open(dir / "prefs.db");
    store->SetInt("HighestScore", kStoredBest);
    store->SetString(PlayerSave_LevelManager::kKey, *JsonHelper::ToJson(StoredGame()));
    if (named) {
        store->SetString("UserName", "Tester");
        // Past the building guide, whose first step would hold home's buttons.
        store->SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
    }
}

// Play pressed (a few times, in case home is late), then drops across the box until the run quits.
std::string GameScript() {
    std::ostringstream s;
    // A named player's first start of the day shows the day's gold and check-in: a tap beside each closes it.
    s << "1.6 tap 540 1900\n2.6 tap 540 1900\n";
    for (double t : {3.5, 4.0, 4.5}) s << t << " tap 540 500\n";
    int i = 0;
    for (double t = 5.0; t < 9.0; t += 0.45, ++i) s << t << " tap " << 200 + (i * 137) % 680 << " 1000\n";
    s << "9.5 quit\n";
    return s.str();
}

pid_t StartGame(const fs::path& dir, bool driven) {
    std::vector<std::string> args = {PLUMORA_EXECUTABLE,        "--headless", "--seed",  "11", "--data-dir",
                                     (dir / "data").string(), "--script",   (dir / "game.txt").string()};
    if (driven)
        args.insert(args.end(), {"--control", (dir / "control").string(), "--observe", (dir / "seen").string()});
    return testsupport::SpawnProgram(std::move(args), (dir / "log.txt").string());
}

struct GameRun {
    // > 0: seconds after the start (wall time, during start-up); < 0: at that game time; 0: runs to its end
    double killAfter;
    bool named;
    fs::path dir;
    pid_t pid = -1;
    int status = 0;
    int control = -1;  // the driving end of a killed run
};

// Killed at any moment, from start-up to deep in the game, the game never loses what it had stored: the
// best score is there, and the unfinished game is the stored one or a newer snapshot of the same game.
// Killed runs are driven: one killed at a game time runs to that frame and waits there, one killed after a
// wall time gets no frames at all, so on a loaded machine neither can play past its moment.
TEST(KillTest, AKillAtAnyMomentKeepsTheBestScoreAndTheLastSnapshotOfTheUnfinishedGame) {
    testsupport::TempDir root;
    std::vector<GameRun> runs;
    for (double at : {0.02, 0.15, -0.1, -0.4, -0.8, -1.5, -2.6, -3.3, -4.2, -5.2, -6.0, -7.1, -8.4})
        runs.push_back({at, true, {}});
    for (double at : {0.1, -0.6, -4.0}) runs.push_back({at, false, {}});
    runs.push_back({0, true, {}});
    // All at once, so the table takes about as long as its longest run.
    const auto start = Clock::now();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        GameRun& r = runs[i];
        r.dir = root / ("run" + std::to_string(i));
        fs::create_directories(r.dir);
        SeedDataDir(r.dir / "data", r.named);
        std::ofstream(r.dir / "game.txt") << GameScript();
        if (r.killAfter != 0) {
            ASSERT_EQ(mkfifo((r.dir / "control").c_str(), 0600), 0);
            // Read and write, so opening does not wait for the game; the game waits for the next command.
            r.control = open((r.dir / "control").c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(r.control, 0);
        }
        if (r.killAfter < 0) {
            const std::string run = "run " + std::to_string(std::lround(-r.killAfter * 60)) + "\n";
            ASSERT_EQ(write(r.control, run.data(), run.size()), static_cast<ssize_t>(run.size()));
        }
        r.pid = StartGame(r.dir, r.killAfter != 0);
        ASSERT_GT(r.pid, 0);
    }
    auto ended = [](GameRun& r) { return waitpid(r.pid, &r.status, WNOHANG) != 0; };
    const auto deadline = start + std::chrono::seconds(180);
    for (GameRun& r : runs) {
        if (r.killAfter > 0) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(r.killAfter));
            kill(r.pid, SIGKILL);
        }
    }
    // A driven run has written its observation once it has run its frames.
    std::vector<bool> done(runs.size(), false);
    for (std::size_t left = runs.size(); left > 0 && Clock::now() < deadline;) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            GameRun& r = runs[i];
            if (done[i]) continue;
            std::error_code ec;
            if (r.killAfter < 0 && fs::file_size(r.dir / "seen", ec) > 0 && !ec) kill(r.pid, SIGKILL);
            if (ended(r)) done[i] = true, --left;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (done[i]) continue;
        kill(runs[i].pid, SIGKILL);
        waitpid(runs[i].pid, &runs[i].status, 0);
        ADD_FAILURE() << "run " << runs[i].dir << " did not end in time";
    }
    for (GameRun& r : runs)
        if (r.control >= 0) close(r.control);

    const PlayerSave_LevelData stored = StoredGame();
    int newer = 0;
    for (const GameRun& r : runs) {
        SCOPED_TRACE((r.killAfter < 0 ? "killed at game time " : "killed after ") +
                     std::to_string(std::fabs(r.killAfter)) + " s" + (r.named ? "" : ", new player"));
        const std::string log = testsupport::ReadText(r.dir / "log.txt");
        if (r.killAfter != 0)
            EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL) << log;
        else
            EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << log;
        auto store = eng::PrefStore::Open(r.dir / "data" / "prefs.db");
        for (const auto& entry : fs::directory_iterator(r.dir / "data"))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
        EXPECT_EQ(store->GetInt("HighestScore", -1), kStoredBest);

        PlayerSave_LevelData game;
        const auto report = JsonHelper::ReadRecord(store->GetString(PlayerSave_LevelManager::kKey), game);
        ASSERT_EQ(report.outcome, JsonHelper::RecordOutcome::Ok) << report.error;
        EXPECT_EQ(game.lastGameStartTime.ToText(), stored.lastGameStartTime.ToText()) << "the same game";
        EXPECT_FALSE(game.fruitDatas.empty());
        EXPECT_GE(game.lastScore, kStoredScore);
        EXPECT_GE(game.lastGameMergeCount, kStoredMerges);
        const bool same = game.lastScore == stored.lastScore && game.fruitDatas.size() == stored.fruitDatas.size() &&
                          game.lastGameMergeCount == stored.lastGameMergeCount;
        if (!same) ++newer;
        if (r.killAfter == 0) {
            EXPECT_FALSE(same) << "a whole game wrote newer snapshots";
        }
    }
    EXPECT_GE(newer, 3) << "snapshots written during play survive kills";
}

}  // namespace
