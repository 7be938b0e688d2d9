/*
 * Drives the game's side of the ranking: posts sent through ZelmorRankHelper, the boards cached by
 * RankManager, the pages built from board rows and the widget that shows them. Every test runs in
 * a new headless scene against its own FakeRankService, and time passes only when a test calls
 * Frames, so a post's result is read after some frames and after IsCompleted has been checked.
 * Keys, configuration and badge counts are static state that outlives a single case, which is why
 * they are set again rather than assumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ranking/RankData.h"
#include "ranking/RankManager.h"
#include "ranking/Rank_DragModel.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/FakeRankService.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/Rankd.h"
#include "ui/RedPointNotify.h"

namespace {

using Reply = std::optional<ServerPostScoreResult>;

// A well-formed 1024-bit key: too small for a one-block token.
constexpr const char* kSmallKey =
    "<RSAKeyValue><Modulus>1cN5+kiRxhTIgsdm0Th2hWYovSu3wD3GRlsnyCpQmwyPkNMcm/"
    "uXagyUv+OCibbQkKClhcFsrUhfVnOty66FDW2VxCGZ6yk/"
    "+7Zou3TxB8K5Qkb1HNTR9gVirvZqemCc8zCM6Nh1Fpupyo8VEjXlrhm8pzMj+g3LxHmAPdnA1hc=</Modulus><Exponent>AQAB</Exponent></"
    "RSAKeyValue>";

// A fresh scene over a preference file in a temporary folder, with a ranking service stand-in of its own.
class RankingTest : public testsupport::GameTest {
protected:
    // The service member is already constructed when this body makes the scene, so anything the
    // scene starts finds it in place. The badge is initialised here and again in the destructor
    // because its count is static and would otherwise pass from one test to the next.
    RankingTest() {
        scene = std::make_unique<eng::testing::HeadlessScene>();
        Vorn::RedPointNotify::Init(Vorn::ERedPointItem::DailyRankRedpoint);
    }
    // The order matters: members are destroyed after this body, so the scene goes and the queued
    // main-thread work is drained while the fake service still exists.
    ~RankingTest() override {
        scene.reset();
        eng::MainThread::Drain();
        Vorn::RedPointNotify::Init(Vorn::ERedPointItem::DailyRankRedpoint);
    }

    static void Frames(int n) { eng::testing::Frames(n); }
    static eng::Task<Reply> Post(int score = 4321) {
        // Player and country are fixed so that tests can compare the sent record with "u-17" and
        // "Chinese"; only the score varies.
        return ZelmorRankHelper::PostRankDataWithResult("u-17", "Mia", score, "Chinese");
    }

    std::unique_ptr<eng::testing::HeadlessScene> scene;
    testsupport::FakeRankService service;
};

// The fake holds its ranks as numbers, yet the client's record carries texts: 3 arrives as "3". A
// rank the service was not given, here the month's, stays nullopt and does not turn into "0".
TEST_F(RankingTest, APostIsReadIntoTheServicesRecordOfTexts) {
    service.rankDay = 3;
    service.rankHis = 120;
    eng::Task<Reply> post = Post(4321);
    Frames(3);
    ASSERT_TRUE(post.IsCompleted());
    Reply reply = post.GetResult();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Username, "Mia");
    EXPECT_EQ(reply->Score, "4321");
    EXPECT_EQ(reply->RankDay, "3");
    EXPECT_EQ(reply->RankMonth, std::nullopt);
    EXPECT_EQ(reply->RankHis, "120");
    ASSERT_EQ(service.posts.size(), 1u);
    EXPECT_EQ(service.posts[0].userid, "u-17");
    EXPECT_EQ(service.posts[0].country, "Chinese");
}

// Callers only have to look for an empty result: neither a refused post nor a token that cannot be
// made may surface as a faulted task. The cause is left in the log, exactly once per post.
TEST_F(RankingTest, AFailedOrUnsignablePostYieldsNoneAndNeverThrows) {
    struct Case {
        const char* name;
        std::function<void(testsupport::FakeRankService&)> set;
        const char* log;
    };
    const Case cases[] = {
        {"500 with a JSON body",
         [](testsupport::FakeRankService& s) { s.answer = testsupport::FakeRankService::Answer::Fail; },
         "请求发送分数接口返回了错误码:500"},
        {"no public key",
         [](testsupport::FakeRankService&) { ZelmorRSAHelper::SetKeyOverride(std::string("not a key")); },
         "token could not be made"},
        {"a key under 2048 bits",
         [](testsupport::FakeRankService&) { ZelmorRSAHelper::SetKeyOverride(std::string(kSmallKey)); },
         "at least 2048 needed"},
        {"no pass phrase",
         [](testsupport::FakeRankService&) {
             // The current configuration is copied and put back whole, so the pass phrase is the
             // only setting that differs from a working post.
             RankServiceConfig c = ZelmorRankHelper::Config();
             c.passPhrase.clear();
             ZelmorRankHelper::Configure(c);
         },
         "no pass phrase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round first restores a working answer, key and pass phrase, since the overrides of
        // the round before are still in force. Without this the last case would still run with
        // kSmallKey and could stop at the key instead of at the pass phrase. The case's own change
        // must therefore come after the restoring.
        service.answer = testsupport::FakeRankService::Answer::Reply;
        ZelmorRSAHelper::SetKeyOverride(testsupport::TestRankdKeys().publicXml);
        RankServiceConfig config = ZelmorRankHelper::Config();
        config.passPhrase = testsupport::TestRankdKeys().pass;
        ZelmorRankHelper::Configure(config);
        c.set(service);
        testsupport::LogCapture logs;
        eng::Task<Reply> post = Post();
        Frames(3);
        ASSERT_TRUE(post.IsCompleted());
        EXPECT_FALSE(post.IsFaulted());
        EXPECT_EQ(post.GetResult(), std::nullopt);
        EXPECT_EQ(logs.Count(c.log), 1) << c.log;
        EXPECT_EQ(logs.Count(testsupport::TestRankdKeys().pass), 0) << "the pass phrase is never logged";
    }
}

TEST_F(RankingTest, AHungPostGivesUpJustAfterTheTransportsTimeOutAndIgnoresItsLateAnswer) {
    service.answer = testsupport::FakeRankService::Answer::Hang;
    testsupport::LogCapture logs;
    eng::Task<Reply> post = Post();
    // At 60 frames a second this stops about 6 frames before the limit. The 8 frames that follow
    // pass it by one or two, so the test pins the moment of giving up to a narrow window on both
    // sides.
    Frames(static_cast<int>((ZelmorRankHelper::kGiveUpSeconds - 0.1f) * 60));
    EXPECT_FALSE(post.IsCompleted()) << "still waiting";
    Frames(8);
    ASSERT_TRUE(post.IsCompleted()) << "given up";
    EXPECT_EQ(post.GetResult(), std::nullopt);
    EXPECT_EQ(logs.Count("(no answer)"), 1);

    // The held answer is let go only after the task has completed, and the extra frames give it
    // the chance to arrive. A completed result must not be replaced by it.
    service.ReleaseHung();
    Frames(3);
    EXPECT_EQ(post.GetResult(), std::nullopt) << "the late answer changes nothing";
}

TEST_F(RankingTest, NoPeriodHasACachedBoardYet) {
    RankManager* ranks = RankManager::Instance();
    ASSERT_NE(ranks, nullptr);
    // No frame is run and nothing is posted in this test, so all three periods must report null
    // for the board and for both views.
    for (const RankManager::PeriodData& p : {ranks->GetServerAllRankData_Daily(), ranks->GetServerAllRankData_Month(),
                                             ranks->GetServerAllRankData_HistoryBest()}) {
        EXPECT_EQ(p.board, nullptr);
        EXPECT_EQ(p.scoreView, nullptr);
        EXPECT_EQ(p.speedView, nullptr);
    }
}

// The saved flag is true when today's boards have been seen. The reset event turns it false and
// raises the badge, but only as long as the cache's node lives.
TEST_F(RankingTest, TheDailyResetMarksTodaysBoardsAsNotSeenUntilTheCacheGoes) {
    RankManager* ranks = RankManager::Instance();
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // Fetched without creating it, and after RankManager::Instance(), so a non-null result shows
    // that the cache itself brought the score manager to life.
    PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::InstanceNotAutoCreate();
    ASSERT_NE(clock, nullptr) << "the cache's start made the score manager";
    player->dailyRankRedpoint(true);

    clock->onRefresh_Daily.Invoke();
    EXPECT_FALSE(player->dailyRankRedpoint());
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::DailyRankRedpoint), 1);

    // Flag and badge are put back to "seen" first; otherwise a second reset that still reached the
    // destroyed cache would leave no visible difference. The frame after Destroy lets the removal
    // take effect.
    player->dailyRankRedpoint(true);
    Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::DailyRankRedpoint);
    eng::Node::Destroy(ranks->GetNode());
    Frames(1);
    clock->onRefresh_Daily.Invoke();
    EXPECT_TRUE(player->dailyRankRedpoint());
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::DailyRankRedpoint), 0);
}

TEST_F(RankingTest, PagesAreMadeFromAServerBoardOrFromThePlayersOwnList) {
    OneUserScoreData_Daily ann, bo;
    ann.UserID = "a", ann.Username = "Ann", ann.Country = "Chinese", ann.Day_Score = "900";
    ann.PhotoID = std::map<std::string, std::string>{{"Avatar", "4"}};
    bo.UserID = "b", bo.Username = "Bo", bo.Country = "English", bo.Day_Score = "850";
    // The score texts are picked by the row type, Day_Score here, and run parallel to the rows:
    // scores[1] "850" belongs to data[1], Bo.
    GameRank::RankData board("Today's Global Ranking", RankRows<OneUserScoreData_Daily>({ann, bo}));
    EXPECT_EQ(board.name, "Today's Global Ranking");
    EXPECT_EQ(board.scores, (std::vector<std::string>{"900", "850"}));
    ASSERT_EQ(board.data.size(), 2u);
    EXPECT_EQ(board.data[1].Username, "Bo");
    EXPECT_EQ(board.data[0].PhotoID->at("Avatar"), "4") << "rows keep their avatar parts";

    // Each board kind reads its own value.
    OneUserSpeedData_HistoryBest fast;
    fast.Username = "Cy", fast.His_Speed = "61.250";
    EXPECT_EQ(GameRank::RankData("All", RankRows<OneUserSpeedData_HistoryBest>({fast})).scores,
              (std::vector<std::string>{"61.250"}));
    OneUserIntegralData points;
    points.Integral = "40";
    EXPECT_EQ(GameRank::RankData("VP", RankRows<OneUserIntegralData>({points})).scores,
              (std::vector<std::string>{"40"}));
    const GameRank::RankData none("Month's Global Ranking", RankRows<OneUserScoreData_Month>{});
    EXPECT_TRUE(none.scores.empty() && none.data.empty()) << "no row list: an empty page";

    // The player's own list: one row per score, each with its own copy of the chosen parts, or none.
    std::map<cfg::AvatarType, NorAvatarSaveData> chosen;
    // Type and id become a pair of texts in the row's PhotoID, so Avatar with 7 reads back as
    // "Avatar" to "7".
    chosen[cfg::AvatarType::Avatar].SetData(cfg::AvatarType::Avatar, 7);
    chosen[cfg::AvatarType::Frame].SetData(cfg::AvatarType::Frame, 2);
    GameRank::RankData own("Today's Personal Ranking", {"500", "320", "90"}, "Mia", "u-17", &chosen);
    EXPECT_EQ(own.scores, (std::vector<std::string>{"500", "320", "90"}));
    ASSERT_EQ(own.data.size(), 3u);
    for (const UserCommonRankData& row : own.data) {
        EXPECT_EQ(row.Username, "Mia");
        EXPECT_EQ(row.UserID, "u-17");
        EXPECT_EQ(row.PhotoID, (std::map<std::string, std::string>{{"Avatar", "7"}, {"Frame", "2"}}));
    }
    own.data[0].PhotoID->at("Avatar") = "1";
    EXPECT_EQ(own.data[1].PhotoID->at("Avatar"), "7") << "every row its own map";
    // Null parts leave PhotoID absent, which differs from an empty map.
    GameRank::RankData plain("Mine", {"500"}, "Mia", "u-17", nullptr);
    EXPECT_FALSE(plain.data[0].PhotoID.has_value());
}

TEST_F(RankingTest, TheWidgetCollectsPagesShowsTheFirstAndTheLastScore) {
    eng::Node* node = eng::Node::Create("rank");
    auto* lastScore = eng::Node::Create("txt_LastScore", node)->AddComponent<eng::Text>();
    auto* title = eng::Node::Create("txt_Title", node)->AddComponent<eng::Text>();
    auto* widget = node->AddComponent<Rank_DragModel>();
    // The title is handed over as a handle, while the last-score text is left for the widget to
    // find among its children by name. Both ways of wiring are thus covered.
    widget->title = eng::Handle<eng::Text>(title);

    widget->SetLastScore(1234);
    EXPECT_EQ(lastScore->GetText(), "1234") << "the text found by its name";
    widget->SetLastScore(0);
    EXPECT_EQ(lastScore->GetText(), "0");

    // The first page added becomes the shown one; adding the second leaves index and title as they
    // are.
    widget->CleanData();
    widget->AddData(GameRank::RankData("Today's Global Ranking", RankRows<OneUserScoreData_Daily>{}));
    widget->AddData(GameRank::RankData("Month's Global Ranking", RankRows<OneUserScoreData_Month>{}));
    EXPECT_EQ(widget->RankDatas().size(), 2u);
    EXPECT_EQ(widget->NowIndex(), 0);
    EXPECT_EQ(title->GetText(), "Today's Global Ranking");

    widget->CleanData();
    EXPECT_TRUE(widget->RankDatas().empty());
    EXPECT_EQ(title->GetText(), "Today's Global Ranking") << "cleaning leaves the display alone";
}

}  // namespace
