// The leaderboards of the real game executable, headless, against a real rankd seeded with other players.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "engine/prefs/PrefStore.h"
#include "support/ChildProcess.h"
#include "support/Rankd.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The week of 2024 whose keys the seed's seasons use, a day after it began (Monday 00:00 UTC+9).
constexpr int64_t kSeasonTwelveStart = 1704034800 + 11 * 7 * 24 * 3600;

TEST(RankBoardsE2ETest, TheGameShowsTheServicesBoardsAndTakesItsCountryFromTheStandIn) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    ASSERT_TRUE(rankd.Control("clock", {{"now", kSeasonTwelveStart + 24 * 3600}}).is_object());
    auto seed = nlohmann::json::parse(testsupport::ReadText(fs::path(PLUMORA_TEST_DATA) / "ranking" / "season_seed.json"));
    ASSERT_EQ(rankd.Control("seed", seed).value("ok", ""), "1");

    testsupport::TempDir dir;
    {
        auto store = eng::PrefStore::Open(dir / "data" / "prefs.db");
        store->SetString("UserName", "Tester");
        store->SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
    }
    // Home's day gold and check-in closed by a tap beside each, then the ranking button, its three tabs.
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

    // What the service was asked: every board of the loading run, by the game itself.
    std::set<int> asked;
    for (const auto& r : rankd.Requests()) {
        auto body = nlohmann::json::parse(r["body"].get<std::string>(), nullptr, false);
        if (body.is_object() && body.contains("RankID")) asked.insert(body["RankID"].get<int>());
    }
    for (int id : {3, 4, 5, 8, 9, 10, 11, 12, 13, 14}) EXPECT_TRUE(asked.count(id)) << "RankID " << id;
    for (const char* shot : {"season.png", "past.png", "all.png"})
        EXPECT_GT(fs::exists(dir / shot) ? fs::file_size(dir / shot) : 0, 10000u) << shot;

    auto store = eng::PrefStore::Open(dir / "data" / "prefs.db");
    EXPECT_EQ(store->GetString("TCountry", ""), "JP") << "the stand-in's country, asked on loopback";
}

}  // namespace
