// The leaderboard cache and the duel result post against a real rankd on a loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppSession.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/RankManager.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/Rankd.h"

namespace {

using Helper = ZelmorRankHelper;
using nlohmann::json;

// Starts a rankd of its own for each test and points the client at it. Nothing moves on by itself:
// the test thread runs the frames, so each wait goes through FramesUntil. Tests add to finished
// from the cache's completion event, and SettleRuns compares that count with the runs started, so
// a test must subscribe before it settles.
class RankCacheTest : public testsupport::GameTest {
protected:
    RankCacheTest() {
        scene = std::make_unique<eng::testing::HeadlessScene>();
        // Resets the client's settings first, so that ConfigureClient starts from the defaults.
        Helper::Configure({});
        rankd.ConfigureClient();
    }
    ~RankCacheTest() override {
        scene.reset();
        // Runs what is still queued for the main thread while the rankd member exists; members are
        // destroyed only after this body.
        eng::MainThread::Drain();
        Helper::Configure({});
        // The key override is static and would otherwise carry over into the next test.
        ZelmorRSAHelper::SetKeyOverride(std::nullopt);
    }

    template <class Done>
    static void FramesUntil(Done done) {
        // Only a bound for a run that hangs: a passing wait ends as soon as done() holds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            eng::testing::Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met just at the deadline still passes. A failure here is
        // not fatal, and the caller goes on.
        EXPECT_TRUE(done());
    }
    template <class T>
    static T Await(eng::Task<T> task) {
        // Blocking on the task would stop the frames that it needs to complete, so they are run
        // here until it has.
        FramesUntil([&] { return task.IsCompleted(); });
        EXPECT_FALSE(task.IsFaulted());
        if constexpr (!std::is_void_v<T>) return task.GetResult();
    }
    // Waits for the cache's own runs (the start-up one, a reload) to end.
    void SettleRuns(RankManager* ranks) {
        // Read once, before the wait: runs started while waiting are not waited for.
        const int target = ranks->RunsStarted();
        FramesUntil([&] { return finished >= target; });
    }

    std::vector<json> Requests(int postId) {
        std::vector<json> out;
        for (const json& e : rankd.Requests()) {
            // Parsed without exceptions, since the log may hold bodies that are not JSON; those
            // come back discarded and fail the is_object() test.
            auto body = json::parse(e["body"].get<std::string>(), nullptr, false);
            if (body.is_object() && body.value("PostID", 0) == postId) out.push_back(body);
        }
        return out;
    }

    // Two other players with scores and duel points; the seasons as the service names them.
    void SeedOthers() {
        ASSERT_TRUE(Await(Helper::PostRankDataWithResult("p-ann", "Ann", 9000, "Chinese")));
        ASSERT_TRUE(Await(Helper::PostRankDataWithResult("p-bo", "Bo", 7000, "English")));
        // Only Bo gets a duel result, so the points board has one row while the score boards have
        // two.
        ASSERT_TRUE(Await(Helper::PostPvpResultData("p-bo", "Bo", true, "English")));
        rankd.Control("seasons", {{"season_score", "season_12_score"},
                                  {"season_integral", "season_12_integral"},
                                  {"past_score", {"season_11_score", "season_10_score"}},
                                  {"past_integral", {"season_11_integral"}}});
    }

    testsupport::RankdProcess rankd;
    std::unique_ptr<eng::testing::HeadlessScene> scene;
    int finished = 0;
};

TEST_F(RankCacheTest, ARunFillsEveryBoardAndSeedsTheSavedSeasonKeysOnce) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    // The start-up run has to end first, or its event would mix with those of the run under test.
    SettleRuns(ranks);
    SeedOthers();
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // Emptied after the start-up run, so that the next run finds nothing saved and has to fill
    // both keys itself.
    player->nowSeason_Score("");
    player->nowSeason_Integral("");

    std::vector<std::string> order;
    eng::Subscription ordering = ranks->afterReacquire_MainRank.Subscribe([&] { order.push_back("event"); });
    Await(ranks->LoadAll([&] { order.push_back("callback"); }));
    // LoadAll's own callback comes before the event that tells the subscribers.
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));

    auto daily = ranks->GetServerAllRankData_Daily();
    ASSERT_NE(daily.board, nullptr);
    ASSERT_NE(daily.scoreView, nullptr);
    ASSERT_NE(daily.speedView, nullptr);
    // Scores are held as text, in the order of the ranking: Ann's 9000 before Bo's 7000.
    EXPECT_EQ(daily.scoreView->scores, (std::vector<std::string>{"9000", "7000"})) << "best first";
    EXPECT_EQ(daily.scoreView->data[1].Username, "Bo");
    EXPECT_EQ(daily.scoreView->data[1].Country, "English");
    EXPECT_NE(ranks->GetServerAllRankData_Month().board, nullptr);
    EXPECT_NE(ranks->GetServerAllRankData_HistoryBest().scoreView, nullptr);
    auto points = ranks->GetServerAllRankData_Integral();
    ASSERT_NE(points.view, nullptr);
    ASSERT_EQ(points.view->data.size(), 1u);
    EXPECT_EQ(points.view->data[0].UserID, "p-bo");

    auto past = ranks->GetServerAllRankData_SeasonHistory_Score();
    ASSERT_NE(past, nullptr);
    // Season 11 comes before 10 because the reply lists them so; sorting the names would turn them
    // round.
    EXPECT_EQ(past->seasons, (std::vector<std::string>{"season_11_score", "season_10_score"})) << "reply order";
    ASSERT_NE(ranks->GetSeasonName(), nullptr);
    ASSERT_NE(ranks->GetServer_SeasonNow_UserRank(), nullptr);
    EXPECT_EQ(player->nowSeason_Score(), "season_12_score");
    EXPECT_EQ(player->nowSeason_Integral(), "season_12_integral");

    // The service moves on to season 13. The cached name must follow, but the saved key is no
    // longer empty and has to stay at season 12.
    rankd.Control("seasons", {{"season_score", "season_13_score"},
                              {"season_integral", "season_13_integral"},
                              {"past_score", {"season_12_score"}},
                              {"past_integral", {"season_12_integral"}}});
    Await(ranks->LoadAll({}));
    EXPECT_EQ(ranks->GetSeasonName()->season_score, "season_13_score");
    EXPECT_EQ(player->nowSeason_Score(), "season_12_score") << "the saved key is left for the season window";
}

TEST_F(RankCacheTest, OfflineTheBoardsGoNullButTheLastPagesStay) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    SettleRuns(ranks);
    SeedOthers();
    Await(ranks->LoadAll({}));
    auto before = ranks->GetServerAllRankData_Daily();
    ASSERT_NE(before.board, nullptr);

    rankd.Stop();
    // Taken before the run, since the event must fire exactly once more even though no request can
    // succeed.
    const int ended = finished;
    Await(ranks->LoadAll({}));
    EXPECT_EQ(finished, ended + 1) << "a run without network still completes";
    auto after = ranks->GetServerAllRankData_Daily();
    EXPECT_EQ(after.board, nullptr);
    // Compares pointers, not contents: the page must be the very object shown before, while the
    // board beside it has gone null.
    EXPECT_EQ(after.scoreView, before.scoreView);
    EXPECT_EQ(after.speedView, before.speedView);
    EXPECT_EQ(ranks->GetServerAllRankData_Integral().board, nullptr);
    EXPECT_NE(ranks->GetServerAllRankData_Integral().view, nullptr);
    EXPECT_EQ(ranks->GetSeasonName(), nullptr);
    // With no reply to read a place from, the answer is 0, the same as for a player without
    // points.
    EXPECT_EQ(ranks->GetNowSeasonRankWeek_Integral(), 0);
}

TEST_F(RankCacheTest, AnOlderRunsLateReplyNeverOverwritesANewerOne) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    SettleRuns(ranks);
    SeedOthers();
    // Forgets the requests of the start-up run, which also asked for this board; one of them would
    // end the wait below before the older run had sent anything.
    rankd.Control("clear");
    // The older run's first request (today's board) is held back until the newer run has passed it.
    ASSERT_TRUE(
        rankd.Control("inject", {{"action", "delay"}, {"delayMs", 5000}, {"key", "RankID"}, {"value", 3}}).is_object());
    eng::Task<void> older = ranks->LoadAll({});
    // The newer run starts only once the older one's request has reached the service and taken the delay.
    FramesUntil([&] {
        // Looks for RankID 3, the request the delay was set for. Starting the newer run any
        // earlier could let its own request take the delay instead.
        for (const json& e : rankd.Requests())
            if (json::parse(e["body"].get<std::string>(), nullptr, false).value("RankID", 0) == 3) return true;
        return false;
    });
    eng::Task<void> newer = ranks->LoadAll({});
    Await(std::move(newer));
    // The test proves something only if the newer run ends within the 5,000 ms delay, so an older
    // run that is already complete stops it here.
    ASSERT_FALSE(older.IsCompleted()) << "the older run is still waiting for its first reply";
    auto newest = ranks->GetServerAllRankData_Daily();
    ASSERT_NE(newest.board, nullptr);
    Await(std::move(older));
    // By now the late reply has arrived. An unchanged pointer shows that it was dropped, not that
    // it happened to hold equal rows.
    EXPECT_EQ(ranks->GetServerAllRankData_Daily().board, newest.board);
    EXPECT_EQ(ranks->GetServerAllRankData_Daily().scoreView, newest.scoreView);
    EXPECT_EQ(finished, ranks->RunsStarted()) << "both runs completed";
}

TEST_F(RankCacheTest, TheSeasonPlaceIsReadTolerantlyAndZeroWithoutPoints) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    SettleRuns(ranks);
    struct Case {
        const char* reply;
        int place;
    };
    // The place counts only with points and when the whole text is a number: 3 points with "7"
    // give 7, 0 points with "7" give 0, and "7th" or no place at all gives 0 and not an error.
    const Case cases[] = {
        {R"({"Week_Score":"10","RankWeek_Score":"4","Week_Integral":"3","RankWeek_Integral":"7"})", 7},
        {R"({"Week_Score":"10","RankWeek_Score":"4","Week_Integral":"0","RankWeek_Integral":"7"})", 0},
        {R"({"Week_Score":"10","RankWeek_Score":"4","Week_Integral":"3","RankWeek_Integral":"7th"})", 0},
        {R"({"Week_Score":"10","RankWeek_Score":"4","Week_Integral":"3"})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // RankID 14 is the player's own season place; the other requests of the run are still
        // answered by rankd itself.
        ASSERT_TRUE(rankd.Control("inject", {{"action", "body"}, {"body", c.reply}, {"key", "RankID"}, {"value", 14}})
                        .is_object());
        Await(ranks->LoadAll({}));
        EXPECT_EQ(ranks->GetNowSeasonRankWeek_Integral(), c.place);
    }
    ASSERT_TRUE(
        rankd
            .Control(
                "inject",
                {{"action", "body"},
                 {"key", "RankID"},
                 {"value", 14},
                 {"body", R"({"Week_Score":"0","RankWeek_Score":"9","Week_Integral":"1","RankWeek_Integral":"2"})"}})
            .is_object());
    Await(ranks->LoadAll({}));
    // The reply claims place 9 with a score of 0, and the stored text must read "0": the place is
    // corrected in the kept data, not just when it is asked for.
    EXPECT_EQ(ranks->GetServer_SeasonNow_UserRank()->RankWeek_Score, "0") << "no score, no place";
}

TEST_F(RankCacheTest, ARandomMatchWinIsPostedWithItsTopPieceTimeThenTheBoardsReload) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    SettleRuns(ranks);
    // Clears the earlier requests, so that the counts below belong to this duel alone.
    rankd.Control("clear");
    const int runs = ranks->RunsStarted();
    bool timeRead = false;
    // The time is handed over as a function, and the flag records that it was called. It gives
    // milliseconds, which are sent as seconds with three decimals: 45250 becomes 45.250.
    Helper::PvpResultInputs in{.randomMatch = true, .won = true, .mergePMTimeMs = [&] {
                                   timeRead = true;
                                   return int64_t{45250};
                               }};
    Await(Helper::SendPvpResult(true, true, std::move(in)));
    EXPECT_TRUE(timeRead);
    EXPECT_EQ(Requests(2).size(), 1u) << "one outcome post";
    bool timeSent = false;
    // The time travels in the token's tail and not in the body, so Requests() cannot find it.
    // Entries whose token is not an object are passed over.
    for (const json& e : rankd.Requests())
        if (e["token"].is_object() && e["token"].value("tail", "") == "t=45.250") timeSent = true;
    EXPECT_TRUE(timeSent) << "45,250 ms goes as 45.250 s";
    // Counts runs started, not finished: the reload may still be under way when SendPvpResult
    // completes, which is why the runs are settled next.
    EXPECT_EQ(ranks->RunsStarted(), runs + 1) << "the boards reload";
    SettleRuns(ranks);
    // The list holds results that could not be sent; a post that went through must leave nothing
    // in it.
    EXPECT_TRUE(PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList().empty());
}

TEST_F(RankCacheTest, RoomDuelsAndSurrendersPostOnlyWhatTheyShould) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    SettleRuns(ranks);
    struct Case {
        const char* name;
        bool randomMatch, won, sendOutcome, sendTime;
        std::size_t outcomePosts;
        bool timePost;
    };
    // The room duel asks for its outcome to be sent and still posts nothing, because it is no
    // random match. The surrender posts once although it was lost. The last case qualifies as a
    // random match won, but has both flags off.
    const Case cases[] = {
        {"a duel entered by room number", false, true, true, false, 0, false},
        {"a surrender in a random match posts a loss", true, false, true, false, 1, false},
        {"neither flag still reloads", true, true, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rankd.Control("clear");
        const int runs = ranks->RunsStarted();
        // A time is on offer in every case, so a missing time post is due to the flag and not to a
        // missing value.
        Await(Helper::SendPvpResult(
            c.sendOutcome, c.sendTime,
            {.randomMatch = c.randomMatch, .won = c.won, .mergePMTimeMs = [] { return int64_t{1}; }}));
        auto outcomes = Requests(2);
        EXPECT_EQ(outcomes.size(), c.outcomePosts);
        EXPECT_EQ(Requests(3).size(), c.timePost ? 1u : 0u);
        EXPECT_EQ(ranks->RunsStarted(), runs + 1);
        SettleRuns(ranks);
        EXPECT_TRUE(PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList().empty());
    }
    bool lossSent = false;
    rankd.Control("clear");
    // The loop only counted the posts; this one checks what a loss says, i=0 in the token's tail.
    // The time function can be left empty because sendTime is false.
    Await(Helper::SendPvpResult(true, false, {.randomMatch = true, .won = false, .mergePMTimeMs = {}}));
    for (const json& e : rankd.Requests())
        if (e["token"].is_object() && e["token"].value("tail", "") == "i=0") lossSent = true;
    EXPECT_TRUE(lossSent);
    SettleRuns(ranks);
}

TEST_F(RankCacheTest, WithoutNetworkTheOutcomeIsKeptOnceAndSaved) {
    RankManager* ranks = RankManager::Instance();
    eng::Subscription counting = ranks->afterReacquire_MainRank.Subscribe([this] { ++finished; });
    SettleRuns(ranks);
    // Stopped only after the start-up run has settled, so that just the duel and its reload meet
    // the missing network.
    rankd.Stop();
    // A recognisable value, to show that the kept record is stamped with the launch it came from.
    AppSession::AppOpenID = "launch-7";
    const int runs = ranks->RunsStarted();
    testsupport::LogCapture logs;
    Await(Helper::SendPvpResult(true, false, {.randomMatch = true, .won = true, .mergePMTimeMs = {}}));
    auto& list = PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList();
    // Fatal unless there is exactly one record: more would mean the same outcome was kept twice,
    // and with none the checks on list[0] would read past the end.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].isFailMsgByNet);
    EXPECT_TRUE(list[0].isWin);
    EXPECT_EQ(list[0].currentAppOpenID, "launch-7");
    EXPECT_EQ(logs.Count("触发PvpResultSendCached add"), 1);
    // The boards are asked to reload even when the post has failed.
    EXPECT_EQ(ranks->RunsStarted(), runs + 1);
    SettleRuns(ranks);

    // The record reached storage: a fresh read of the save has it.
    scene.reset();
    // Lets the work left by the old scene finish before a new one is set up.
    eng::MainThread::Drain();
    scene = std::make_unique<eng::testing::HeadlessScene>();
    // Asks for the instance again: the reference taken above belongs to the save from before the
    // scene was replaced.
    ASSERT_EQ(PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList().size(), 1u);
}

}  // namespace
