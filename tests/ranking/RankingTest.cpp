#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/canvas/Text.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ranking/LocalRankClient.h"
#include "ranking/RankData.h"
#include "ranking/RankManager.h"
#include "ranking/Rank_DragModel.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/RedPointNotify.h"

namespace {

using Reply = std::optional<RankPostReply>;

// A fresh scene over a preference file in a temporary folder, with a local ranking client of the test's own.
class RankingTest : public ::testing::Test {
protected:
    RankingTest() {
        previousStore_ = eng::PrefStore::SetCurrent(eng::PrefStore::Open(dir / "prefs.db"));
        scene = std::make_unique<eng::testing::HeadlessScene>();
        auto c = std::make_unique<LocalRankClient>();
        client = c.get();
        ZelmorRankHelper::SetClient(std::move(c));
        Vorn::RedPointNotify::Init(Vorn::ERedPointItem::DailyRankRedpoint);
    }
    ~RankingTest() override {
        scene.reset();
        eng::MainThread::Drain();
        ZelmorRankHelper::SetClient(nullptr);
        Vorn::RedPointNotify::Init(Vorn::ERedPointItem::DailyRankRedpoint);
        eng::PrefStore::SetCurrent(std::move(previousStore_));
    }

    static void Frames(int n) { eng::testing::Frames(n); }
    static eng::Task<Reply> Post(int score = 4321) {
        return ZelmorRankHelper::PostRankDataWithResult("u-17", "Mia", score, "Chinese");
    }

    testsupport::TempDir dir;
    std::unique_ptr<eng::testing::HeadlessScene> scene;
    LocalRankClient* client = nullptr;

private:
    std::unique_ptr<eng::PrefStore> previousStore_;
};

// ---- the score post ---------------------------------------------------------------------------------------

TEST_F(RankingTest, TheLocalClientAnswersAPostAtOnceWithTheScoreAndThePlacesItKnows) {
    client->rankDay = 3;
    client->rankHis = 120;
    eng::Task<Reply> post = Post(4321);
    ASSERT_TRUE(post.IsCompleted()) << "no frame needed";
    Reply reply = post.GetResult();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Username, "Mia");
    EXPECT_EQ(reply->Score, 4321);
    EXPECT_EQ(reply->RankDay, 3);
    EXPECT_EQ(reply->RankMonth, std::nullopt);
    EXPECT_EQ(reply->RankHis, 120);
    ASSERT_EQ(client->posts.size(), 1u);
    EXPECT_EQ(client->posts[0].userid, "u-17");
    EXPECT_EQ(client->posts[0].username, "Mia");
    EXPECT_EQ(client->posts[0].score, 4321);
    EXPECT_EQ(client->posts[0].country, "Chinese");
}

// Clients that fail in every way a transport can; none of them reaches the caller as an exception.
class ThrowingClient : public IRankClient {
public:
    explicit ThrowingClient(bool inTask) : inTask_(inTask) {}
    eng::Task<Reply> PostScore(std::string, std::string, int, std::string) override {
        if (!inTask_) throw std::runtime_error("socket closed");
        return Faulting();
    }

private:
    static eng::Task<Reply> Faulting() {
        co_await eng::NextFrame();
        throw std::runtime_error("bad reply");
    }
    bool inTask_;
};

class EmptyClient : public IRankClient {
public:
    eng::Task<Reply> PostScore(std::string, std::string, int, std::string) override { return {}; }
};

TEST_F(RankingTest, AFailedPostYieldsNoneAndNeverThrows) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<IRankClient>()> make;
    };
    const Case cases[] = {
        {"refused", [] {
             auto c = std::make_unique<LocalRankClient>();
             c->answer = LocalRankClient::Answer::Fail;
             return std::unique_ptr<IRankClient>(std::move(c));
         }},
        {"throws when asked", [] { return std::unique_ptr<IRankClient>(std::make_unique<ThrowingClient>(false)); }},
        {"its task fails", [] { return std::unique_ptr<IRankClient>(std::make_unique<ThrowingClient>(true)); }},
        {"no task at all", [] { return std::unique_ptr<IRankClient>(std::make_unique<EmptyClient>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture logs;
        ZelmorRankHelper::SetClient(c.make());
        eng::Task<Reply> post = Post();
        Frames(3);
        ASSERT_TRUE(post.IsCompleted());
        EXPECT_FALSE(post.IsFaulted());
        EXPECT_EQ(post.GetResult(), std::nullopt);
    }
}

TEST_F(RankingTest, AHungPostGivesUpAfterTenSecondsAndIgnoresItsLateAnswer) {
    client->answer = LocalRankClient::Answer::Hang;
    testsupport::LogCapture logs;
    eng::Task<Reply> post = Post();
    Frames(static_cast<int>(9.9f * 60));
    EXPECT_FALSE(post.IsCompleted()) << "still waiting at 9.9 s";
    Frames(8);
    ASSERT_TRUE(post.IsCompleted()) << "given up at 10 s";
    EXPECT_EQ(post.GetResult(), std::nullopt);
    EXPECT_EQ(logs.Count("timed out"), 1);

    client->ReleaseHung();
    Frames(3);
    EXPECT_EQ(post.GetResult(), std::nullopt) << "the late answer changes nothing";
}

TEST_F(RankingTest, ASlowPostThatAnswersInTimeBringsItsReply) {
    testsupport::LogCapture logs;
    client->answer = LocalRankClient::Answer::Hang;
    eng::Task<Reply> post = Post(77);
    Frames(5 * 60);
    client->ReleaseHung();
    Frames(2);
    ASSERT_TRUE(post.IsCompleted());
    ASSERT_TRUE(post.GetResult().has_value());
    EXPECT_EQ(post.GetResult()->Score, 77);

    // A post after the release hangs again, and times out on its own clock.
    eng::Task<Reply> next = Post(78);
    Frames(9 * 60);
    EXPECT_FALSE(next.IsCompleted());
    Frames(70);
    EXPECT_TRUE(next.IsCompleted());
}

TEST_F(RankingTest, ClearingTheClientGoesBackToALocalOne) {
    ZelmorRankHelper::SetClient(std::make_unique<EmptyClient>());
    ZelmorRankHelper::SetClient(nullptr);
    auto* local = dynamic_cast<LocalRankClient*>(&ZelmorRankHelper::Client());
    ASSERT_NE(local, nullptr);
    eng::Task<Reply> post = Post(5);
    ASSERT_TRUE(post.IsCompleted());
    EXPECT_TRUE(post.GetResult().has_value());
    client = nullptr;
}

// ---- the leaderboard cache --------------------------------------------------------------------------------

TEST_F(RankingTest, NoPeriodHasACachedBoardYet) {
    RankManager* ranks = RankManager::Instance();
    ASSERT_NE(ranks, nullptr);
    for (const RankManager::PeriodData& p : {ranks->GetServerAllRankData_Daily(), ranks->GetServerAllRankData_Month(),
                                             ranks->GetServerAllRankData_HistoryBest()}) {
        EXPECT_EQ(p.board, nullptr);
        EXPECT_EQ(p.scoreView, nullptr);
        EXPECT_EQ(p.speedView, nullptr);
    }
}

TEST_F(RankingTest, TheDailyResetMarksTodaysBoardsAsNotSeenUntilTheCacheGoes) {
    RankManager* ranks = RankManager::Instance();
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::InstanceNotAutoCreate();
    ASSERT_NE(clock, nullptr) << "the cache's start made the score manager";
    player->dailyRankRedpoint(true);

    clock->onRefresh_Daily.Invoke();
    EXPECT_FALSE(player->dailyRankRedpoint());
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::DailyRankRedpoint), 1);

    player->dailyRankRedpoint(true);
    Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::DailyRankRedpoint);
    eng::Node::Destroy(ranks->GetNode());
    Frames(1);
    clock->onRefresh_Daily.Invoke();
    EXPECT_TRUE(player->dailyRankRedpoint());
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::DailyRankRedpoint), 0);
}

// ---- pages and the paged widget ---------------------------------------------------------------------------

TEST_F(RankingTest, PagesAreMadeFromAServerBoardOrFromThePlayersOwnList) {
    std::vector<ServerRankRow> rows{{"a", "Ann", "Chinese", "900"}, {"b", "Bo", "English", "850"}};
    GameRank::RankData board("Today's Global Ranking", &rows);
    EXPECT_EQ(board.scoreTexts, (std::vector<std::string>{"900", "850"}));
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows[1].Username, "Bo");
    EXPECT_TRUE(GameRank::RankData("Month's Global Ranking", nullptr).rows.empty()) << "no cached board";

    GameRank::RankData own("Today's Personal Ranking", {"500", "320"}, "Mia", "u-17");
    EXPECT_EQ(own.scoreTexts, (std::vector<std::string>{"500", "320"}));
    ASSERT_EQ(own.rows.size(), 2u);
    EXPECT_EQ(own.rows[0].Username, "Mia");
    EXPECT_EQ(own.rows[1].UserID, "u-17");
    EXPECT_EQ(own.rows[1].Score, "320");
}

TEST_F(RankingTest, TheWidgetCollectsPagesShowsTheFirstAndTheLastScore) {
    eng::Node* node = eng::Node::Create("rank");
    auto* lastScore = eng::Node::Create("txt_LastScore", node)->AddComponent<eng::Text>();
    auto* title = eng::Node::Create("txt_Title", node)->AddComponent<eng::Text>();
    auto* widget = node->AddComponent<Rank_DragModel>();
    widget->title = eng::Handle<eng::Text>(title);

    widget->SetLastScore(1234);
    EXPECT_EQ(lastScore->GetText(), "1234") << "the text found by its name";
    widget->SetLastScore(0);
    EXPECT_EQ(lastScore->GetText(), "0");

    widget->CleanData();
    widget->AddData(GameRank::RankData("Today's Global Ranking", nullptr));
    widget->AddData(GameRank::RankData("Month's Global Ranking", nullptr));
    EXPECT_EQ(widget->RankDatas().size(), 2u);
    EXPECT_EQ(widget->NowIndex(), 0);
    EXPECT_EQ(title->GetText(), "Today's Global Ranking");

    widget->CleanData();
    EXPECT_TRUE(widget->RankDatas().empty());
    EXPECT_EQ(title->GetText(), "Today's Global Ranking") << "cleaning leaves the display alone";
}

}  // namespace
