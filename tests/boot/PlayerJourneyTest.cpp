#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "app/JsonHelper.h"
#include "engine/assets/ImageCodec.h"
#include "engine/prefs/PrefStore.h"
#include "player/PlayerSave_LevelData.h"
#include "player/PlayerSave_LevelManager.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

// A player's journeys through the real executable, started the way a player starts it: headless, a seed,
// a script of taps in game time and a data folder of its own. What the player saw is read back from what the
// game itself writes: its saves, its analytics stand-in's file, its shared picture and, under --debug, its log.
namespace {

namespace fs = std::filesystem;

int RunGame(std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), PLUMORA_EXECUTABLE);
    return testsupport::RunProgram(std::move(args), log.string());
}

struct Event {
    std::string name;
    nlohmann::json params;
};

// The analytics events in the order the game sent them.
std::vector<Event> Events(const fs::path& dataDir) {
    std::vector<Event> events;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object()) events.push_back({e.value("name", ""), e.value("params", nlohmann::json::object())});
    }
    return events;
}

// Index of the first event named `name` at or after `from`; -1 when none.
int Find(const std::vector<Event>& events, const std::string& name, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i)
        if (events[i].name == name) return i;
    return -1;
}

int Count(const std::vector<Event>& events, const std::string& name) {
    int n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
}

std::string Names(const std::vector<Event>& events) {
    std::string all;
    for (const Event& e : events) all += e.name + " ";
    return all;
}

// A named player past the building guide, as an earlier run would have left the data folder.
void SeedNamedPlayer(const fs::path& dataDir) {
    auto store = eng::PrefStore::Open(dataDir / "prefs.db");
    store->SetString("UserName", "Tester");
    store->SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
}

// Canvas places (1080x1920, y up) of what the scripts tap.
namespace at {
constexpr const char* kNameField = "540 970";
constexpr const char* kNameOk = "540 819";
constexpr const char* kBigFruitClose = "930 1511";  // the "Big fruit!" offer's close button
// Inside the revive's Continue button and beside the "Big fruit!" offer's Get button, which it overlaps.
constexpr const char* kReviveContinue = "820 750";
constexpr const char* kShare = "739 344";
constexpr const char* kShareOk = "541 801";
constexpr const char* kHome = "340 344";
}  // namespace at

// A new install asks for a name over its first classic game. The player names themself, drops until the pile
// crosses the line, takes the revive for a video (the stand-in watches it through), drops until the line
// again, which ends the game; the game-over window shares the box picture and goes home. Every step of the
// drop phase cycles through two drops, the big-fruit offer's close and the revive's Continue, so whenever the
// offers come each is answered within two seconds of game time, and a tap that meets no window is one more
// drop.
TEST(PlayerJourneyTest, ANewPlayerNamesThemselfRevivesOnceAndEndsOnTheGameOverWindow) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data", log = dir / "log.txt", script = dir / "script.txt";
    std::ofstream(dir / "services.json") << R"({"ads": {"viewer": "watch", "videoSeconds": 1}})";
    std::ostringstream s;
    s << "1.5 tap " << at::kNameField << "\n1.8 text Tester\n2.2 tap " << at::kNameOk << "\n";
    int i = 0;
    for (double t = 3.0; t < 200; t += 0.5, ++i) {
        s << t << " tap ";
        switch (i % 4) {
            case 1:
                s << at::kBigFruitClose;
                break;
            case 3:
                s << at::kReviveContinue;
                break;
            default:
                s << 150 + (i * 211) % 780 << " 1000";
        }
        s << "\n";
    }
    s << "201 screenshot " << (dir / "over.png").string() << "\n";
    s << "202 tap " << at::kShare << "\n204 tap " << at::kShareOk << "\n206 tap " << at::kHome << "\n";
    s << "209 quit\n";
    std::ofstream(script) << s.str();

    ASSERT_EQ(RunGame({"--headless", "--seed", "1", "--data-dir", data.string(), "--script", script.string(),
                       "--services-config", (dir / "services.json").string()},
                      log),
              0)
        << testsupport::ReadText(log);

    const std::vector<Event> events = Events(data);
    SCOPED_TRACE(Names(events));
    // The journey's steps, in order.
    int step = 0;
    for (const char* name :
         {"F_EnterName_3", "F_NameEditConfirm_5", "GamePage_Line", "s_pvealive_show", "s_video_reward_finish",
          "GamePage_Revival", "GamePage_Line", "s_game_finish", "F_Share_8", "F_ClickHome_9", "HomePage"}) {
        step = Find(events, name, step);
        ASSERT_GE(step, 0) << name << " is missing or out of order";
        ++step;
    }
    EXPECT_EQ(Count(events, "s_pvealive_show"), 1) << "one revive per game";
    const int result = Find(events, "s_MaxScore_GameData");
    ASSERT_GE(result, 0);
    const nlohmann::json& game = events[result].params;
    EXPECT_EQ(game.value("isADRevive", ""), "true");
    const int score = game.value("score", 0);
    EXPECT_GT(score, 0);
    const int starsGained = events[Find(events, "s_pve_game_finish_star")].params.value("num", 0);

    // The saves: the name, the best score, the stars of the game, and no unfinished game left to continue.
    auto store = eng::PrefStore::Open(data / "prefs.db");
    EXPECT_EQ(store->GetString("UserName"), "Tester");
    EXPECT_EQ(store->GetInt("HighestScore"), score);
    nlohmann::json player = nlohmann::json::parse(store->GetString("playerSave_PlayerData"), nullptr, false);
    EXPECT_EQ(player.value("star", 0), 1 + starsGained) << "a new install's star and the game's";
    PlayerSave_LevelData unfinished;
    ASSERT_EQ(JsonHelper::ReadRecord(store->GetString(PlayerSave_LevelManager::kKey), unfinished).outcome,
              JsonHelper::RecordOutcome::Ok);
    EXPECT_TRUE(unfinished.fruitDatas.empty());

    // The shared picture is the box as the game-over window showed it; the screen was the full canvas.
    std::vector<fs::path> shared;
    if (fs::is_directory(data / "shared"))
        for (const auto& f : fs::directory_iterator(data / "shared")) shared.push_back(f.path());
    ASSERT_EQ(shared.size(), 1u);
    auto picture = eng::ImageCodec::DecodeFile(shared[0]);
    ASSERT_NE(picture, nullptr) << shared[0];
    EXPECT_GT(picture->width, 100);
    EXPECT_GT(picture->height, picture->width) << "the box stands upright";
    auto screen = eng::ImageCodec::DecodeFile(dir / "over.png");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width, 1080);
    EXPECT_EQ(screen->height, 1920);
}

// A named player's home under the debug switch, whose log says which window and page is on screen. The day's
// gold and the check-in open by themselves on the first start of a day and are closed; then each of home's
// main windows is opened by its button and closed by its own close button, and home is left on screen.
TEST(PlayerJourneyTest, ANamedPlayerOpensAndClosesHomesWindowsByTapping) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data", log = dir / "log.txt", script = dir / "script.txt";
    SeedNamedPlayer(data);
    struct Tap {
        double at;
        const char* where;
    };
    const std::vector<Tap> taps = {
        {2.5, "950 1429"},   // the day's gold: close
        {4.0, "1020 1551"},  // the check-in: close
        {5.5, "119 1524"},   // Check-in
        {7.0, "1020 1551"},  // close
        {8.5, "198 113"},    // the Shop tab
        {10.0, "541 113"},   // the Home tab
        {11.5, "960 1300"},  // Settings
        {13.0, "920 1481"},  // close
        {14.5, "290 1781"},  // the player card: the profile
        {16.0, "930 1520"},  // close
        {17.5, "960 1524"},  // Ranking
        {19.5, "90 1821"},   // back
        {21.0, "960 1080"},  // the level map
        {23.0, "980 1791"},  // close
    };
    std::ostringstream s;
    for (const Tap& t : taps) s << t.at << " tap " << t.where << "\n";
    s << "25 quit\n";
    std::ofstream(script) << s.str();

    ASSERT_EQ(
        RunGame({"--headless", "--debug", "--seed", "2", "--data-dir", data.string(), "--script", script.string()},
                log),
        0)
        << testsupport::ReadText(log);

    // Started by the test support, the game asks no country lookup: nothing leaves the machine.
    const std::string text = testsupport::ReadText(log);
    EXPECT_NE(text.find("country lookup: none"), std::string::npos);
    EXPECT_EQ(text.find("country lookup: http"), std::string::npos);

    // The window and page lines of the log, in order.
    std::vector<std::string> screen;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const char* kind :
             {"window shown: ", "window hidden: ", "window destroyed: ", "panel shown: ", "panel hidden: "})
            if (auto p = line.find(kind); p != std::string::npos) screen.push_back(line.substr(p));
    std::string all;
    for (const std::string& l : screen) all += l + "\n";
    SCOPED_TRACE(all);

    std::size_t next = 0;
    auto then = [&](const std::string& name, bool open, bool page = false) {
        const std::string what = page ? "panel" : "window";
        for (std::size_t i = next; i < screen.size(); ++i) {
            const bool match =
                open ? screen[i] == what + " shown: " + name
                     : screen[i] == what + " hidden: " + name || (!page && screen[i] == "window destroyed: " + name);
            if (match) {
                next = i + 1;
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(then("Pane_GM", true)) << "the debug switch shows the debug panel";
    ASSERT_TRUE(then("Panel_Welcome", true));
    struct Step {
        const char* name;
        bool page;
    };
    for (const Step& w :
         {Step{"Panel_DailyReward", false}, Step{"Panel_DailyCheckIn", false}, Step{"Panel_DailyCheckIn", false},
          Step{"ChildPanel_Shop", true}, Step{"Panel_Setting", false}, Step{"Panel_Player", false},
          Step{"Panel_Rank", false}, Step{"Panel_MapCheckPoint", false}}) {
        EXPECT_TRUE(then(w.name, true, w.page)) << w.name << " did not open";
        EXPECT_TRUE(then(w.name, false, w.page)) << w.name << " did not close";
    }
    // Home is what is left: its last line says shown.
    std::string lastHome;
    for (const std::string& l : screen)
        if (l.ends_with(": Panel_Welcome")) lastHome = l;
    EXPECT_EQ(lastHome, "window shown: Panel_Welcome");
}

// A named player's day of economy and two classic games, under the debug switch. The day's gold and the
// check-in are claimed as they come; the month card opens from home, then from the shop's card, whose Claim
// takes the day's reward; five hearts are bought for gold; the merge effects are switched off on home; two
// classic games run to their game-over windows; in a third the player opens the board and turns to today's
// own page.
TEST(PlayerJourneyTest, ADayOfClaimsABuyEffectsOffAndTwoGamesOnTheBoard) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data", log = dir / "log.txt", script = dir / "script.txt";
    SeedNamedPlayer(data);
    std::ofstream(dir / "services.json") << R"({"ads": {"viewer": "watch", "videoSeconds": 1}})";
    std::ostringstream s;
    int frame = 0;
    auto wait = [&](int frames) { frame += frames; };
    auto step = [&](const std::string& what, int frames) {
        s << frame / 60.0 << " " << what << "\n";
        wait(frames);
    };
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    auto shot = [&](const std::string& name) { step("screenshot " + (shots / name).string(), 1); };
    wait(150);
    step("tap 540 680", 150);  // the day's gold: Get
    step("tap 320 630", 150);  // the check-in: Get
    shot("checkin.png");
    step("tap 1020 1550", 60);  // its close
    step("tap 120 1300", 60);   // Month card
    shot("monthcard_home.png");
    step("tap 1000 1580", 60);  // its close
    step("tap 198 113", 60);    // the Shop tab
    step("tap 900 1040", 60);   // the card's Open
    step("tap 1000 1580", 60);
    step("tap 540 1040", 90);  // the card's Claim
    shot("monthcard_claimed.png");
    step("tap 540 690", 90);                // the reward window's OK
    step("drag 540 300 540 1100 0.5", 30);  // down to the hearts
    wait(90);
    step("tap 540 804", 90);  // five hearts for 250 gold
    shot("bought.png");
    step("tap 541 113", 60);  // the Home tab
    step("tap 120 858", 30);  // Merge effects: off
    shot("effects_off.png");
    // Two games to their game-over windows; every step cycles two drops, the big-fruit offer's close and the
    // revive's Continue, as in the first journey.
    for (int game = 0; game < 2; ++game) {
        step("tap 540 500", 120);  // Classic
        for (int i = 0; i < 400; ++i) {
            if (i == 40) shot("game" + std::to_string(game + 1) + "_mid.png");
            switch (i % 4) {
                case 1:
                    step("tap 930 1511", 30);
                    break;
                case 3:
                    step("tap 820 750", 30);
                    break;
                default:
                    step("tap " + std::to_string(150 + (i * 211) % 780) + " 1000", 30);
            }
        }
        shot("game" + std::to_string(game + 1) + "_over.png");
        step("tap 340 340", 120);  // Home
    }
    step("tap 920 1340", 60);  // the rating request's close
    step("tap 540 500", 120);
    step("tap 970 1590", 30);  // the board
    for (int i = 0; i < 3; ++i) step("tap 870 420", 60);
    shot("board.png");
    step("quit", 1);
    std::ofstream(script) << s.str();

    ASSERT_EQ(RunGame({"--headless", "--debug", "--seed", "1", "--data-dir", data.string(), "--script", script.string(),
                       "--services-config", (dir / "services.json").string()},
                      log),
              0)
        << testsupport::ReadText(log);

    const std::vector<Event> events = Events(data);
    SCOPED_TRACE(Names(events));
    int at = 0;
    for (const char* name : {"Daily_Receive", "F_DailyGetRewards_19", "s_HomePage_MonthCardClick",
                             "s_ItemAcquisitionMethod", "s_ShopBuyHeart", "s_game_finish", "s_game_finish"}) {
        at = Find(events, name, at);
        ASSERT_GE(at, 0) << name << " is missing or out of order";
        ++at;
    }
    std::vector<std::string> scores;
    for (const Event& e : events)
        if (e.name == "s_MaxScore_GameData") scores.push_back(std::to_string(e.params.value("score", 0)));
    ASSERT_EQ(scores.size(), 2u);

    auto store = eng::PrefStore::Open(data / "prefs.db");
    nlohmann::json player = nlohmann::json::parse(store->GetString("playerSave_PlayerData"), nullptr, false);
    EXPECT_TRUE(player.value("monthCard_DailyRewardClaimed", false)) << "claimed on the shop's card";

    const std::string text = testsupport::ReadText(log);
    std::size_t shown = 0;
    for (std::size_t p = text.find("window shown: Panel_MonthCardUnlock"); p != std::string::npos;
         p = text.find("window shown: Panel_MonthCardUnlock", p + 1))
        ++shown;
    EXPECT_EQ(shown, 2u) << "from home and from the shop";
    const std::size_t off = text.find("effect switch: merge off");
    ASSERT_NE(off, std::string::npos);
    EXPECT_LT(off, text.find("s_game_start")) << "switched before the games";
    // The board's own page of the day lists both games' scores, best first.
    const std::string pageLine = "rank page: Today's Personal Ranking: ";
    const std::size_t page = text.find(pageLine);
    ASSERT_NE(page, std::string::npos);
    const std::string listed =
        text.substr(page + pageLine.size(), text.find_first_of("<\n", page) - page - pageLine.size());
    for (const std::string& score : scores) EXPECT_NE(listed.find(score), std::string::npos) << listed;
    for (const char* name : {"checkin.png", "monthcard_home.png", "monthcard_claimed.png", "bought.png",
                             "effects_off.png", "game2_over.png", "board.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;
    if (const char* keep = std::getenv("PLUMORA_SCREENSHOT_DIR"))
        for (const auto& f : fs::directory_iterator(shots))
            if (f.path().extension() == ".png")
                fs::copy_file(f.path(), fs::path(keep) / f.path().filename(), fs::copy_options::overwrite_existing);
}

// What one run of the building flow left behind: the building record and the purse as saved, the analytics
// events in order (without their clock times) and the windows and pages the debug log says were shown.
struct BuildingRun {
    nlohmann::json building, star, gold, guideStep, guideDone;
    std::vector<std::string> events, screens;
};

BuildingRun RunBuildingFlow(const fs::path& dir, const fs::path& script) {
    const fs::path data = dir / "data", log = dir / "log.txt";
    {
        // A player past the first game, with the building guide still to do and stars for most of a building.
        auto store = eng::PrefStore::Open(data / "prefs.db");
        store->SetString("UserName", "Builder");
        store->SetString("playerSave_PlayerData", R"({"star":60,"gold":5000,"isNeedGuideBuild":true})");
    }
    BuildingRun run;
    if (RunGame({"--headless", "--debug", "--seed", "5", "--data-dir", data.string(), "--script", script.string()},
                log) != 0) {
        ADD_FAILURE() << testsupport::ReadText(log);
        return run;
    }
    auto store = eng::PrefStore::Open(data / "prefs.db");
    nlohmann::json player = nlohmann::json::parse(store->GetString("playerSave_PlayerData"), nullptr, false);
    run.building = player.value("buildingAreaSaveData", nlohmann::json());
    run.star = player.value("star", nlohmann::json());
    run.gold = player.value("gold", nlohmann::json());
    run.guideStep = player.value("currentGuidBuildStep", nlohmann::json());
    run.guideDone = player.value("isNeedGuideBuild", nlohmann::json());
    for (const Event& e : Events(data)) run.events.push_back(e.name + " " + e.params.dump());
    std::istringstream in(testsupport::ReadText(log));
    for (std::string line; std::getline(in, line);)
        for (const char* kind : {"window shown: ", "window hidden: ", "panel shown: ", "panel hidden: "})
            if (auto p = line.find(kind); p != std::string::npos) run.screens.push_back(line.substr(p));
    return run;
}

// The building flow from one seed and one script, three times over: the guide's two builds, the first
// building's remaining tasks, its treasure box and the day's popups that follow. The taps cycle through home's
// building button, the task list's two Build buttons, the treasure box and the reward window's button, so
// every run meets each window as it comes; all three must end alike, step for step.
TEST(PlayerJourneyTest, TheBuildingFlowReplaysFromOneSeedAndScript) {
    testsupport::TempDir dir;
    const fs::path script = dir / "script.txt";
    {
        std::ofstream s(script);
        const char* taps[] = {"540 680", "810 1080", "810 780", "870 1300", "540 690", "540 680", "810 1080"};
        int i = 0;
        for (double t = 3.0; t < 90; t += 1.3, ++i) s << t << " tap " << taps[i % 7] << "\n";
        s << "92 quit\n";
    }
    std::vector<BuildingRun> runs;
    for (int n = 0; n < 3; ++n) {
        fs::create_directories(dir / std::to_string(n));
        runs.push_back(RunBuildingFlow(dir / std::to_string(n), script));
        if (HasFailure()) return;
    }
    const BuildingRun& first = runs[0];
    // The script really goes through the flow: the guide is done and the first building is finished.
    EXPECT_EQ(first.guideDone, false);
    ASSERT_TRUE(first.building.is_object()) << first.building;
    EXPECT_EQ(first.building.value("rewardGranted", false), true) << first.building;
    EXPECT_GE(first.building.value("currentBuildCompleteTaskIds", nlohmann::json::array()).size(), 9u);
    EXPECT_NE(std::find(first.screens.begin(), first.screens.end(), "window shown: Panel_BuildReward"),
              first.screens.end());
    for (int n = 1; n < 3; ++n) {
        SCOPED_TRACE("run " + std::to_string(n + 1));
        EXPECT_EQ(runs[n].building, first.building);
        EXPECT_EQ(runs[n].star, first.star);
        EXPECT_EQ(runs[n].gold, first.gold);
        EXPECT_EQ(runs[n].guideStep, first.guideStep);
        EXPECT_EQ(runs[n].events, first.events);
        EXPECT_EQ(runs[n].screens, first.screens);
    }
}

}  // namespace
