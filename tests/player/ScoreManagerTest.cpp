/*
 * Covers the personal score lists, the best ranks and the refresh clock that resets them. Scores
 * are kept as text in three lists (daily, month and all), and AddScore offers a score to each of
 * them and saves. InitRefreshAndSendAction runs the first check and arms the clock; from then on
 * each frame compares the time with the stored boundaries. Tests change the record through data()
 * or write raw text into the store before the manager first reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "player/PlayerSave_ScoreManager.h"

namespace {

using playertest::Utc;
using List = std::vector<std::string>;

class ScoreManagerTest : public playertest::PlayerTest {
protected:
    // Fetched on each call because Restart discards the managers; a reference kept across it would
    // point at the old one.
    PlayerSave_ScoreManager& scores() { return *PlayerSave_ScoreManager::Instance(); }
    static List Descending(int from, int step, int count) {
        List l;
        for (int i = 0; i < count; ++i) l.push_back(std::to_string(from - i * step));
        return l;
    }
};

// A list holds at most 30 entries, highest first. A full one takes a score only if it beats the
// lowest, so 10 against a lowest of 10 is refused.
TEST_F(ScoreManagerTest, AddScoreTable) {
    List full = Descending(300, 10, 30);  // 300, 290, ..., 10
    List with295 = full;
    // 295 goes between 300 and 290, and the removal of the last entry, 10, brings the list back to
    // 30.
    with295.insert(with295.begin() + 1, "295");
    with295.pop_back();
    struct Case {
        const char* name;
        List before;
        int score;
        List after;
        bool took;
    } cases[] = {
        {"0 into an empty list", {}, 0, {"0"}, true},
        {"a short list takes any score, sorted", {"50", "20"}, 30, {"50", "30", "20"}, true},
        {"negative scores too", {"5"}, -3, {"5", "-3"}, true},
        {"a full list drops its lowest for a higher score", full, 295, with295, true},
        {"equal to the lowest: unchanged", full, 10, full, false},
        {"below the lowest: unchanged", full, 5, full, false},
        {"an unsorted stored list is sorted", {"3", "9", "5"}, 4, {"9", "5", "4", "3"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& d = scores().data();
        d.rankData_Daily_Personal = d.rankData_Month_Personal = d.rankData_All_Personal = c.before;
        int changed = 0;
        auto sub = scores().onSaveScoreChange.Subscribe([&] { ++changed; });
        scores().AddScore(c.score);
        EXPECT_EQ(scores().rankData_Daily_Personal(), c.after);
        EXPECT_EQ(scores().rankData_Month_Personal(), c.after);
        EXPECT_EQ(scores().rankData_All_Personal(), c.after);
        // One event per AddScore, although three lists changed.
        EXPECT_EQ(changed, c.took ? 1 : 0);
    }
}

// The lists are filled in memory only, so finding "300" in the store proves that AddScore saved,
// even though 1 is below the lowest entry, 10.
TEST_F(ScoreManagerTest, AddScoreSavesEvenWhenNoListTookIt) {
    auto& d = scores().data();
    d.rankData_Daily_Personal = d.rankData_Month_Personal = d.rankData_All_Personal = Descending(300, 10, 30);
    scores().AddScore(1);
    EXPECT_NE(store().GetString(PlayerSave_ScoreManager::kKey).find("\"300\""), std::string::npos);
}

TEST_F(ScoreManagerTest, EntriesThatAreNotNumbersAreDroppedWhenTheRecordIsRead) {
    // Written before the first scores() call of this test, so the manager finds it when it loads.
    // The month list is left out and starts empty.
    store().SetString(PlayerSave_ScoreManager::kKey,
                      R"({"rankData_Daily_Personal":["12","x","7",""],"rankData_All_Personal":[40,"9e9"]})");
    EXPECT_EQ(scores().rankData_Daily_Personal(), (List{"12", "7"}));
    EXPECT_EQ(scores().rankData_All_Personal(), (List{"40"})) << "a number reads as its text; out of range drops";
    scores().AddScore(8);
    EXPECT_EQ(scores().rankData_Daily_Personal(), (List{"12", "8", "7"}));
    scores().rankData_Month_Personal().push_back("oops");  // handed out by reference
    // Entries are checked on adding as well as on reading: the month list goes from "8", "oops" to
    // "8", "1".
    scores().AddScore(1);
    EXPECT_EQ(scores().rankData_Month_Personal(), (List{"8", "1"}));
}

// For the first two ranks the smaller number wins: 5 stays against 7, and 9 replaces 12. The
// values after Restart show that they were saved without a separate call.
TEST_F(ScoreManagerTest, SetRankNumKeepsTheBestRanks) {
    scores().SetRankNum(5, 12, 40);
    EXPECT_EQ(scores().GetRankNum(), std::make_tuple(5, 12, 40));
    scores().SetRankNum(7, 9, 40);
    EXPECT_EQ(scores().GetRankNum(), std::make_tuple(5, 9, 40));
    scores().SetRankNum(-1, -1, 0);
    EXPECT_EQ(scores().GetRankNum(), std::make_tuple(5, 9, 0)) << "no rank (-1) never replaces a best rank";
    Restart();
    EXPECT_EQ(scores().GetRankNum(), std::make_tuple(5, 9, 0));
}

// A due daily or monthly check empties its list and sets its rank to -1; the all-time list and the
// history rank stay. 16:00 is past that day's boundary, so the next daily one is 1 February.
TEST_F(ScoreManagerTest, FirstStartFiresEveryCheckOnceAndStoresTheNextBoundaries) {
    SetNow(Utc(2024, 1, 31, 16, 0, 0));  // Wednesday; 1 February in UTC+9
    auto& d = scores().data();
    d.rankData_Daily_Personal = {"5"};
    d.rankData_Month_Personal = {"6"};
    d.rankData_All_Personal = {"7"};
    d.rankNum_Daily = d.rankNum_Month = d.rankNum_History = 3;
    int daily = 0;
    auto sub = scores().onRefresh_Daily.Subscribe([&] { ++daily; });
    scores().InitRefreshAndSendAction();
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(d.nextRefeshRankTime_Daily_Personal_UTC.ToText(), "02/01/2024 15:00:00");
    EXPECT_EQ(d.nextRefeshRankTime_Weekly_Personal_UTC_Fix.ToText(), "02/04/2024 15:00:00");
    EXPECT_EQ(d.nextRefeshRankTime_Month_Personal_UTC_Fix.ToText(), "02/29/2024 15:00:00");
    EXPECT_TRUE(d.rankData_Daily_Personal.empty());
    EXPECT_TRUE(d.rankData_Month_Personal.empty());
    EXPECT_EQ(d.rankData_All_Personal, (List{"7"}));
    EXPECT_EQ(scores().GetRankNum(), std::make_tuple(-1, -1, 3));
    EXPECT_NE(store().GetString(PlayerSave_ScoreManager::kKey).find("02/29/2024 15:00:00"), std::string::npos);
}

TEST_F(ScoreManagerTest, TheRunningClockFiresInTheFrameTheBoundaryPasses) {
    SetNow(Utc(2024, 3, 5, 14, 0, 0));
    int daily = 0, ticks = 0;
    auto s1 = scores().onRefresh_Daily.Subscribe([&] { ++daily; });
    auto s2 = scores().onRefreshTime.Subscribe([&] { ++ticks; });

    // Frames before InitRefreshAndSendAction raise the tick but check no boundary.
    eng::testing::Frames(2);
    EXPECT_EQ(daily, 0) << "not armed yet";
    EXPECT_EQ(ticks, 2) << "the tick is raised every frame, armed or not";
    // Negative because the stored boundary still lies in the past.
    EXPECT_LT(scores().GetRefeshRankRemainingTime_Daily().count(), 0);

    scores().InitRefreshAndSendAction();
    EXPECT_EQ(daily, 1);
    // From 14:00 to the boundary at 15:00.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(scores().GetRefeshRankRemainingTime_Daily()).count(),
              60);
    eng::testing::Frames(3);
    EXPECT_EQ(daily, 1);
    SetNow(Utc(2024, 3, 5, 15, 0, 0));
    eng::testing::Frames(1);
    EXPECT_EQ(daily, 2);
    // The boundary moved on to 6 March when it fired, so further frames at the same time stay
    // quiet.
    eng::testing::Frames(5);
    EXPECT_EQ(daily, 2);
    // Five daily boundaries, 6 to 10 March, pass in this jump, but they raise a single event.
    SetNow(Utc(2024, 3, 10, 15, 0, 0));  // Sunday 15:00: the weekly boundary too
    eng::testing::Frames(1);
    EXPECT_EQ(daily, 3);
    EXPECT_EQ(scores().data().nextRefeshRankTime_Weekly_Personal_UTC_Fix.ToText(), "03/17/2024 15:00:00");
}

}  // namespace
