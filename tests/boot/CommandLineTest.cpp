#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "app/JsonHelper.h"
#include "engine/prefs/PrefStore.h"
#include "player/PlayerSave_LevelData.h"
#include "player/PlayerSave_LevelManager.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the game with `args`, stdout and stderr into `log`; the process id (-1 when it could not start).
pid_t SpawnGame(std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), PLUMORA_EXECUTABLE);
    return testsupport::SpawnProgram(std::move(args), log.string());
}

int WaitGame(pid_t pid) { return testsupport::WaitProgram(pid); }

int RunGame(const std::vector<std::string>& args, const fs::path& log) { return WaitGame(SpawnGame(args, log)); }

// Every bad command line or script is refused before anything runs, with exit code 2 and a message that
// names the value or path at fault; the data folder is not touched.
TEST(CommandLineTest, BadOptionsAndScriptsExitWithTwoNamingTheValue) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data", log = dir / "log.txt", folder = dir / "folder", file = dir / "file.txt";
    fs::create_directories(folder);
    std::ofstream(file) << "x";
    auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string tooLong = (dir / std::string(300, 'a')).string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string named;  // in the output
    };
    const std::vector<Case> cases = {
        {"script that is a folder", {"--script", folder.string()}, "not a regular file"},
        {"script that is missing", {"--script", (dir / "none.txt").string()}, "none.txt"},
        {"time of a billion seconds", {"--script", script("a.txt", "1e9 tap 1 1\n")}, "1e9 is beyond a day"},
        {"infinite time", {"--script", script("b.txt", "inf tap 1 1\n")}, "\"inf\""},
        {"hold of 1e30 s", {"--script", script("c.txt", "1 tap 1 1 1e30\n")}, "\"1e30\""},
        {"drag of two days", {"--script", script("d.txt", "1 drag 1 1 2 2 172800\n")}, "beyond a day"},
        {"not-a-number place", {"--script", script("e.txt", "1 down nan 5\n")}, "\"nan\""},
        {"duel of no seconds", {"--duel-seconds", "0"}, "--duel-seconds"},
        {"screenshot into a missing folder", {"--screenshot", (dir / "none" / "a.png").string()}, "none/a.png"},
        {"screenshot onto a folder", {"--screenshot", folder.string()}, "is a folder"},
        {"scripted screenshot into a missing folder",
         {"--script", script("f.txt", "1 screenshot " + (dir / "none" / "b.png").string() + "\n")},
         "none/b.png"},
        {"data folder name too long", {"--data-dir", tooLong}, "cannot use the data folder"},
        {"data folder that is a file", {"--data-dir", file.string()}, "file.txt"},
        {"negative frame count", {"--frames", "-3"}, "--frames"},
        {"seed that is no number", {"--seed", "abc"}, "--seed"},
        {"unknown option", {"--fly"}, "--fly"},
        {"unknown language", {"--language", "klingon"}, "klingon"},
        {"control without observations", {"--control", (dir / "c.txt").string()}, "go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--headless"};
        if (std::find(c.args.begin(), c.args.end(), "--data-dir") == c.args.end())
            args.insert(args.end(), {"--data-dir", data.string()});
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunGame(args, log), 2) << testsupport::ReadText(log);
        EXPECT_NE(testsupport::ReadText(log).find(c.named), std::string::npos) << testsupport::ReadText(log);
        EXPECT_FALSE(fs::exists(data)) << "refused before the data folder was made";
    }
}

// A driver's commands run frames and feed input; every run of frames ends in one line of state, a command
// the game cannot read comes back refused, and the end of the commands ends the game.
TEST(CommandLineTest, AControlFileRunsFramesAndEachRunEndsInAnObservation) {
    testsupport::TempDir dir;
    std::ofstream(dir / "control.txt") << "run 3\nwave 1 2\ntap 540 900\nrun 300\nobserve\n";
    const fs::path observed = dir / "observed.jsonl";
    ASSERT_EQ(RunGame({"--headless", "--seed", "1", "--data-dir", (dir / "data").string(), "--control",
                       (dir / "control.txt").string(), "--observe", observed.string()},
                      dir / "game.log"),
              0)
        << testsupport::ReadText(dir / "game.log");
    std::istringstream lines(testsupport::ReadText(observed));
    std::vector<nlohmann::json> seen;
    for (std::string line; std::getline(lines, line);) seen.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(seen.size(), 4u) << testsupport::ReadText(observed);
    EXPECT_EQ(seen[0]["frame"], 3);
    EXPECT_EQ(seen[1]["refused"], "wave 1 2");
    EXPECT_EQ(seen[2]["frame"], 303);
    EXPECT_TRUE(seen[2].contains("windows")) << "started up by then";
    EXPECT_EQ(seen[3]["frame"], 303) << "observe runs no frame";
}

// The same seed and script give the same game, to the last piece; the stored box of a run is its record.
TEST(CommandLineTest, TheSameSeedAndScriptReplayTheSameGame) {
    testsupport::TempDir dir;
    std::ostringstream text;
    // A named player past the building guide starts at home under the day's gold and check-in: a tap beside
    // each closes it; then Play (twice, in case home is late), then drops.
    text << "1.6 tap 540 1900\n2.6 tap 540 1900\n3.5 tap 540 500\n4.0 tap 540 500\n";
    int i = 0;
    for (double t = 4.5; t < 7.0; t += 0.3, ++i) text << t << " tap " << 180 + (i * 151) % 720 << " 1000\n";
    text << "7.5 quit\n";
    std::ofstream(dir / "game.txt") << text.str();
    std::vector<pid_t> runs;
    for (const char* run : {"a", "b"}) {
        auto seed = eng::PrefStore::Open(dir / run / "prefs.db");
        seed->SetString("UserName", "Tester");
        seed->SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        runs.push_back(SpawnGame({"--headless", "--seed", "4242", "--data-dir", (dir / run).string(), "--script",
                                  (dir / "game.txt").string()},
                                 dir / (std::string(run) + ".log")));
    }
    std::vector<std::string> boxes;
    for (const char* run : {"a", "b"}) {
        ASSERT_EQ(WaitGame(runs[boxes.size()]), 0) << testsupport::ReadText(dir / (std::string(run) + ".log"));
        auto store = eng::PrefStore::Open(dir / run / "prefs.db");
        PlayerSave_LevelData game;
        ASSERT_EQ(JsonHelper::ReadRecord(store->GetString(PlayerSave_LevelManager::kKey), game).outcome,
                  JsonHelper::RecordOutcome::Ok);
        EXPECT_GE(game.fruitDatas.size(), 3u);
        game.lastGameStartTime = {};  // the wall clock is not the game's to replay
        boxes.push_back(*JsonHelper::ToJson(game));
    }
    EXPECT_EQ(boxes[0], boxes[1]);
}

}  // namespace
