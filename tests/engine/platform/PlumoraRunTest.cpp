#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "engine/assets/ImageCodec.h"
#include "engine/prefs/PrefStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

#ifdef PLUMORA_EXECUTABLE
// Starts the game with arguments, stderr and stdout into `log`; its process id (-1 when it did not start).
pid_t StartGame(std::vector<std::string> args, const std::string& log) {
    args.insert(args.begin(), PLUMORA_EXECUTABLE);
    return testsupport::SpawnProgram(std::move(args), log);
}

int WaitGame(pid_t pid) { return testsupport::WaitProgram(pid); }

int RunGame(const std::vector<std::string>& args, const std::string& log) { return WaitGame(StartGame(args, log)); }

#endif

TEST(PlumoraRunTest, HeadlessRunWritesAFullSizeScreenshot) {
#ifndef PLUMORA_EXECUTABLE
    GTEST_SKIP() << "the plumora executable is not part of this build";
#else
    testsupport::TempDir dir;
    std::string shot = (dir / "shot.png").string(), log = (dir / "log.txt").string();
    int status =
        RunGame({"--headless", "--frames", "5", "--screenshot", shot, "--data-dir", (dir / "data").string()}, log);
    ASSERT_EQ(status, 0) << testsupport::ReadText(log);
    auto png = eng::ImageCodec::DecodeFile(shot);
    ASSERT_NE(png, nullptr) << testsupport::ReadText(log);
    EXPECT_EQ(png->width, 1080);
    EXPECT_EQ(png->height, 1920);
    // Not a blank frame: the middle row holds more than one colour.
    std::size_t row = 960u * 1080u * 4u;
    bool varied = false;
    for (std::size_t x = 1; x < 1080 && !varied; ++x)
        varied = png->Pixels()[row + x * 4] != png->Pixels()[row] || png->Pixels()[row + x * 4 + 2] != png->Pixels()[row + 2];
    EXPECT_TRUE(varied);
    EXPECT_NE(testsupport::ReadText(log).find("5 frames"), std::string::npos) << testsupport::ReadText(log);
#endif
}

TEST(PlumoraRunTest, SkippedFramesLeaveThePictureUnchanged) {
#ifndef PLUMORA_EXECUTABLE
    GTEST_SKIP() << "the plumora executable is not part of this build";
#else
    // The start-up and the name editor's pop-in: once drawing only the last frame, once drawing every
    // frame (a screenshot asked for each one).
    testsupport::TempDir dir;
    std::string log = (dir / "log.txt").string(), script = (dir / "every.txt").string();
    {
        std::ofstream out(script);
        for (int i = 0; i < 24; ++i) out << i / 60.0 << " screenshot " << (dir / "each.png").string() << "\n";
    }
    std::string skipped = (dir / "skipped.png").string(), drawn = (dir / "drawn.png").string();
    ASSERT_EQ(RunGame({"--headless", "--seed", "3", "--frames", "24", "--screenshot", skipped, "--data-dir",
                       (dir / "a").string()},
                      log),
              0)
        << testsupport::ReadText(log);
    ASSERT_EQ(RunGame({"--headless", "--seed", "3", "--frames", "24", "--script", script, "--screenshot", drawn,
                       "--data-dir", (dir / "b").string()},
                      log),
              0)
        << testsupport::ReadText(log);
    EXPECT_TRUE(std::filesystem::exists(dir / "each.png"));
    auto a = eng::ImageCodec::DecodeFile(skipped), b = eng::ImageCodec::DecodeFile(drawn);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Pixels().size(), b->Pixels().size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a->Pixels().size(); ++i) differing += a->Pixels()[i] != b->Pixels()[i];
    EXPECT_EQ(differing, 0u);
#endif
}

TEST(PlumoraRunTest, ScriptedTapClicksTheDemoButtonAndBadArgumentsFail) {
#ifndef PLUMORA_EXECUTABLE
    GTEST_SKIP() << "the plumora executable is not part of this build";
#else
    testsupport::TempDir dir;
    std::string log = (dir / "log.txt").string(), script = (dir / "taps.txt").string();
    // Two taps on the button, a drag that starts on it and ends elsewhere (no click), the back key.
    std::ofstream(script) << "0.1 tap 540 1240\n0.3 tap 540 1240 0.1\n0.6 drag 540 1240 900 900 0.2\n1.0 key escape\n";
    ASSERT_EQ(RunGame({"--headless", "--demo", "--script", script, "--data-dir", (dir / "data").string(), "--language",
                       "c_french"},
                      log),
              0)
        << testsupport::ReadText(log);
    std::string out = testsupport::ReadText(log);
    EXPECT_NE(out.find("2 button clicks"), std::string::npos) << out;
    EXPECT_NE(out.find("demo: back key"), std::string::npos) << out;
    EXPECT_NE(out.find("language French"), std::string::npos) << out;

    EXPECT_EQ(RunGame({"--headless", "--language", "klingon"}, log), 2);
    std::ofstream(script) << "1 hop 2 3\n";
    EXPECT_EQ(RunGame({"--headless", "--script", script}, log), 2);
    EXPECT_NE(testsupport::ReadText(log).find("line 1"), std::string::npos);
#endif
}

// Stopped by SIGTERM or SIGINT in the middle of a game, the game saves it as a window close does, reports
// its frames and exits 0.
TEST(PlumoraRunTest, TermAndInterruptSaveTheGameAndExitCleanly) {
#ifndef PLUMORA_EXECUTABLE
    GTEST_SKIP() << "the plumora executable is not part of this build";
#else
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        testsupport::TempDir dir;
        const std::string log = (dir / "log.txt").string(), script = (dir / "script.txt").string();
        const std::filesystem::path shot = dir / "playing.png", data = dir / "data";
        // A new player is in a classic game by then; the picture says the frame was reached.
        std::ofstream(script) << "5 screenshot " << shot.string() << "\n";
        pid_t pid =
            StartGame({"--headless", "--frames", "100000000", "--script", script, "--data-dir", data.string()}, log);
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!std::filesystem::exists(shot) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, sig);
        ASSERT_EQ(WaitGame(pid), 0) << testsupport::ReadText(log);
        EXPECT_NE(testsupport::ReadText(log).find(" frames"), std::string::npos) << testsupport::ReadText(log);
        auto prefs = eng::PrefStore::Open(data / "prefs.db");
        EXPECT_NE(prefs->GetString("playerSave_LevelData").find("nowPlumoraLevel"), std::string::npos)
            << "the unfinished game was not saved";
    }
#endif
}

// An empty data folder would silently mean the player's real one: refused like any bad argument.
TEST(PlumoraRunTest, AnEmptyDataFolderIsRefused) {
#ifndef PLUMORA_EXECUTABLE
    GTEST_SKIP() << "the plumora executable is not part of this build";
#else
    testsupport::TempDir dir;
    const std::string log = (dir / "log.txt").string();
    EXPECT_EQ(RunGame({"--headless", "--data-dir", ""}, log), 2);
    EXPECT_NE(testsupport::ReadText(log).find("--data-dir"), std::string::npos) << testsupport::ReadText(log);
#endif
}

}  // namespace
