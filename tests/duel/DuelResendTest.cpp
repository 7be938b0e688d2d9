// The resend of unsent duel results against a real rankd: what a failed post leaves, removal by identity
// while the list changes, the cap, and the one resend after each start-up.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DuelTestBed.h"
#include "duel/PMRumoMgr.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "support/StartupTestSupport.h"

namespace {

using Entry = PvpResultSendCached;
using nlohmann::json;

// An entry as comparable, printable text.
std::string Text(const Entry& e) {
    return std::string(e.isFailMsgByNet ? "failed " : "paused ") + (e.isWin ? "win " : "loss ") +
           e.currentAppOpenID.value_or("-");
}
std::vector<std::string> Texts(const std::vector<Entry>& list) {
    std::vector<std::string> out;
    for (const Entry& e : list) out.push_back(Text(e));
    return out;
}

class DuelResendTest : public startuptest::StartupTest {
protected:
    // rankd is configured before the start-up, as the game's command line does.
    DuelResendTest() { rankd.ConfigureClient(); }
    ~DuelResendTest() override {
        ZelmorRankHelper::Configure({});
        ZelmorRSAHelper::SetKeyOverride(std::nullopt);
    }
    void SetUp() override {
        ASSERT_TRUE(rankd.Running());
        Build(true);
        ASSERT_GT(RunStartup(), 0);
        ASSERT_TRUE(app->Finished());
    }
    std::vector<Entry>& List() { return PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList(); }
    bool Until(const std::function<bool()>& done) {
        return dueltest::UntilAnswered(done, [&] { Frames(1); });
    }
    void Resend() {
        eng::Task<void> task = PMRumoMgr::CheckAndSendPvpCachedResult();
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    }
    // Duel result posts rankd has seen (PostID 2).
    int ResultPosts() {
        int n = 0;
        for (const json& r : rankd.Requests())
            if (json body = json::parse(r.value("body", "{}"), nullptr, false);
                body.is_object() && body.value("PostID", 0) == 2)
                ++n;
        return n;
    }

    testsupport::RankdProcess rankd;
};

const Entry kOldWin{.isFailMsgByNet = true, .isWin = true, .currentAppOpenID = "launch-1"};
const Entry kOldLoss{.isFailMsgByNet = true, .isWin = false, .currentAppOpenID = "launch-2"};
const Entry kPausedLoss{.isFailMsgByNet = false, .isWin = false, .currentAppOpenID = "launch-3"};

TEST_F(DuelResendTest, SecondOfThreePostsFailingLeavesExactlyThatEntry) {
    List() = {kOldWin, kOldLoss, kPausedLoss};
    // Walked from the last entry: the first post passes, the second is refused, the third passes. Only
    // result posts (PostID 2) take the faults: the start-up's board requests may still be on their way.
    const json resultPosts{{"key", "PostID"}, {"value", 2}};
    json delay = resultPosts, refuse = resultPosts;
    delay.update({{"action", "delay"}, {"delayMs", 0}, {"times", 1}});
    refuse.update({{"action", "status"}, {"status", 500}, {"times", 1}});
    ASSERT_TRUE(rankd.Control("inject", json::array({delay, refuse})).is_object());
    Resend();
    EXPECT_EQ(Texts(List()), Texts({kOldLoss}));
    EXPECT_EQ(ResultPosts(), 3);
    EXPECT_EQ(CountLogged("成功从缓存中发送该玩家的PVP结果"), 2);
    EXPECT_EQ(CountLogged("从缓存中发送该玩家的PVP结果失败,下次再发!"), 1);
    // Saved: the next launch finds the one left.
    Restart();
    Build(true);
    ASSERT_GT(RunStartup(), 0);
    EXPECT_TRUE(Until([&] { return List().empty(); })) << "the next start-up resends it";
}

TEST_F(DuelResendTest, DeliveredEntriesAreRemovedByIdentityWhileTheListChanges) {
    List() = {kOldWin, kOldLoss};
    // The first post is slow; meanwhile a pause adds a provisional loss in front and the oldest entry goes.
    ASSERT_TRUE(
        rankd.Control("inject", {{"key", "PostID"}, {"value", 2}, {"action", "delay"}, {"delayMs", 400}, {"times", 1}})
            .is_object());
    eng::Task<void> task = PMRumoMgr::CheckAndSendPvpCachedResult();
    List().insert(List().begin(), kPausedLoss);
    List().erase(List().begin() + 1);
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    // Both posted entries went, by what they are; the one added meanwhile stays.
    EXPECT_EQ(Texts(List()), Texts({kPausedLoss}));
}

TEST_F(DuelResendTest, AnOverlongListIsCutToTheNewestBeforeTheResend) {
    std::vector<Entry> many;
    for (std::size_t i = 0; i < PMRumoMgr::kMaxCachedResults + 7; ++i)
        many.push_back(
            {.isFailMsgByNet = true, .isWin = i % 2 == 0, .currentAppOpenID = "launch-" + std::to_string(i)});
    List() = many;
    ASSERT_TRUE(
        rankd.Control("inject", {{"key", "PostID"}, {"value", 2}, {"action", "status"}, {"status", 500}, {"times", 0}})
            .is_object());
    Resend();
    ASSERT_EQ(List().size(), PMRumoMgr::kMaxCachedResults);
    EXPECT_EQ(List().front().currentAppOpenID.value_or(""), "launch-7");
    EXPECT_EQ(Text(List().back()), Text(many.back()));
    EXPECT_EQ(ResultPosts(), static_cast<int>(PMRumoMgr::kMaxCachedResults));
}

TEST_F(DuelResendTest, EachStartUpResendsOnceAndOnlyOnce) {
    EXPECT_EQ(ResultPosts(), 0) << "an empty list posts nothing";
    List() = {kOldWin, kPausedLoss};
    PlayerSave_PlayerDataManager::Instance()->Save();
    Restart();
    Build(true);
    ASSERT_GT(RunStartup(), 0);
    ASSERT_TRUE(Until([&] { return List().empty(); }));
    EXPECT_EQ(ResultPosts(), 2);

    // Later calls in the same run do nothing, even with entries waiting.
    List() = {kOldLoss};
    PMRumoMgr::CheckAndSendPvpCachedResultOnce();
    Frames(30);
    EXPECT_EQ(Texts(List()), Texts({kOldLoss}));
    EXPECT_EQ(ResultPosts(), 2);
}

}  // namespace
