// The leaderboards of the real game executable, headless, against a real rankd seeded with other players.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "engine/assets/ImageCodec.h"
#include "engine/prefs/PrefStore.h"
#include "support/ChildProcess.h"
#include "support/Rankd.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The week of 2024 whose keys the seed's seasons use, a day after it began (Monday 00:00 UTC+9).
constexpr int64_t kSeasonTwelveStart = 1704034800 + 11 * 7 * 24 * 3600;

// The boards of one loading run, in the order the game asks them (each waits for the one before).
constexpr int kBoards[] = {3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
constexpr const char* kShots[] = {"season.png", "past.png", "all.png"};

// The pixels two shots differ in, leaving out the season's two countdowns (they follow the real clock, which
// runs on while replies are held back): the title bar's and the season panel's, in 1080x1920 shots.
long DifferingPixels(const fs::path& a, const fs::path& b) {
    struct Box {
        int x0, y0, x1, y1;
    };
    constexpr Box kClocks[] = {{540, 150, 860, 215}, {0, 390, 340, 470}};
    auto one = eng::ImageCodec::DecodeFile(a), other = eng::ImageCodec::DecodeFile(b);
    if (!one || !other || one->width != other->width || one->height != other->height) return -1;
    long differing = 0;
    for (int y = 0; y < one->height; ++y)
        for (int x = 0; x < one->width; ++x) {
            bool clock = false;
            for (const Box& c : kClocks) clock = clock || (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1);
            const size_t at = (static_cast<size_t>(y) * one->width + x) * 4;
            if (!clock && !std::equal(&one->Pixels()[at], &one->Pixels()[at] + 4, &other->Pixels()[at])) ++differing;
        }
    return differing;
}

class RankBoardsE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rankd.Running());
        ASSERT_TRUE(rankd.Control("clock", {{"now", kSeasonTwelveStart + 24 * 3600}}).is_object());
        auto seed =
            nlohmann::json::parse(testsupport::ReadText(fs::path(PLUMORA_TEST_DATA) / "ranking" / "season_seed.json"));
        ASSERT_EQ(rankd.Control("seed", seed).value("ok", ""), "1");
    }

    // Home's day gold and check-in closed by a tap beside each, then the ranking button, its three tabs, each
    // shot into `dir`.
    void PlayTheTabs(const testsupport::TempDir& dir) {
        {
            auto store = eng::PrefStore::Open(dir / "data" / "prefs.db");
            store->SetString("UserName", "Tester");
            store->SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        }
        std::ofstream(dir / "boards.txt") << "1.6 tap 540 1900\n2.6 tap 540 1900\n3.4 tap 960 1524\n"
                                          << "6.0 screenshot " << (dir / "season.png").string() << "\n"
                                          << "6.2 tap 540 96\n7.5 screenshot " << (dir / "past.png").string() << "\n"
                                          << "7.7 tap 885 96\n9.0 screenshot " << (dir / "all.png").string() << "\n"
                                          << "9.2 quit\n";
        std::ofstream(dir / "pass.txt") << testsupport::TestRankdKeys().pass;
        const int code = testsupport::RunProgram(
            {PLUMORA_EXECUTABLE, "--headless", "--seed", "5", "--data-dir", (dir / "data").string(), "--script",
             (dir / "boards.txt").string(), "--rank-host", rankd.Host(), "--rank-http", "--rank-pass-file",
             (dir / "pass.txt").string(), "--country-lookup-host", "http://" + rankd.Host()},
            (dir / "game.log").string());
        ASSERT_EQ(code, 0) << testsupport::ReadText(dir / "game.log");
    }

    // The boards the service was asked for since its log was last cleared.
    std::set<int> Asked() const {
        std::set<int> asked;
        for (const auto& r : rankd.Requests()) {
            auto body = nlohmann::json::parse(r["body"].get<std::string>(), nullptr, false);
            if (body.is_object() && body.contains("RankID")) asked.insert(body["RankID"].get<int>());
        }
        return asked;
    }

    testsupport::RankdProcess rankd;
};

TEST_F(RankBoardsE2ETest, TheGameShowsTheServicesBoardsAndTakesItsCountryFromTheStandIn) {
    testsupport::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(PlayTheTabs(dir));

    // What the service was asked: every board of the loading run, by the game itself.
    const std::set<int> asked = Asked();
    for (int id : kBoards) EXPECT_TRUE(asked.count(id)) << "RankID " << id;
    for (const char* shot : kShots) EXPECT_GT(fs::exists(dir / shot) ? fs::file_size(dir / shot) : 0, 10000u) << shot;

    auto store = eng::PrefStore::Open(dir / "data" / "prefs.db");
    EXPECT_EQ(store->GetString("TCountry", ""), "JP") << "the stand-in's country, asked on loopback";
}

// A headless run covers its 9.2 s of game time in far less real time; held-back replies must still reach
// the same frames, so the run shows what a prompt service would have shown, pixel for pixel but the clocks.
TEST_F(RankBoardsE2ETest, BoardRepliesHeldBackLongerThanTheWholeRunStillReachTheirFrames) {
    testsupport::TempDir prompt;
    ASSERT_NO_FATAL_FAILURE(PlayTheTabs(prompt));
    ASSERT_EQ(rankd.Control("clear").value("ok", ""), "1");

    // 300 ms a board, ten boards one after the other: three seconds, longer than the prompt run took.
    nlohmann::json holds = nlohmann::json::array();
    for (int id : kBoards)
        holds.push_back(
            {{"endpoint", "U"}, {"key", "RankID"}, {"value", id}, {"action", "delay"}, {"delayMs", 300}, {"times", 5}});
    ASSERT_EQ(rankd.Control("inject", holds).value("ok", ""), "1");
    testsupport::TempDir held;
    ASSERT_NO_FATAL_FAILURE(PlayTheTabs(held));

    const std::set<int> asked = Asked();
    for (int id : kBoards) EXPECT_TRUE(asked.count(id)) << "RankID " << id;
    for (const char* shot : kShots) EXPECT_EQ(DifferingPixels(held / shot, prompt / shot), 0) << shot;
}

}  // namespace
