/*
 * Checks, without a server, the text that signs a ranking request and the reading of replies into
 * typed records. For replies, Parse turns the text into JSON and Read fills the record asked for,
 * with failures of either step arriving as one exception type. The token test changes the helper's
 * configuration and the device id, which are shared by the whole run, and puts both back before it
 * checks anything.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Device.h"
#include "engine/testing/Headless.h"
#include "ranking/ServerRankData.h"
#include "ranking/ZelmorRankHelper.h"

namespace {

TEST(RankTokenTest, SecondsAreWrittenWithThreeDecimals) {
    const std::pair<double, const char*> cases[] = {{0.5, "0.500"}, {12, "12.000"}, {45.25, "45.250"}, {0, "0.000"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ZelmorRankHelper::FormatSeconds(seconds), text);
}

TEST(RankTokenTest, TheTokenTextAndItsRequestIdsCountUpWithARandomUserWithoutADevice) {
    eng::testing::HeadlessScene scene;
    ZelmorRankHelper::Configure({});
    RankServiceConfig config;
    config.passPhrase = "abcdefghij0123456789";
    ZelmorRankHelper::Configure(config);
    eng::Device::SetUniqueIdentifierOverride("n/a");
    // Read before the first token is made, since making one raises the count: with the count at 7,
    // the two tokens end in _8 and _9.
    const std::string next = std::to_string(ZelmorRankHelper::requestCount + 1);  // the run's count goes on
    const std::string first = ZelmorRankHelper::TokenText(",s=900");
    const std::string second = ZelmorRankHelper::TokenText("");
    eng::Device::SetUniqueIdentifierOverride(std::nullopt);
    ZelmorRankHelper::Configure({});

    EXPECT_TRUE(first.starts_with("key=abcdefghij0123456789,time=")) << first;
    EXPECT_TRUE(first.ends_with("_" + next + ",vv=1.0.0,s=900")) << first;
    EXPECT_TRUE(second.ends_with("_" + std::to_string(std::stoi(next) + 1) + ",vv=1.0.0")) << second;
    EXPECT_LE(first.size(), 170u);
    // requestkey=USER_TIME_GUID_COUNT: with no device id, the user part is a fresh GUID every time.
    auto user = [](const std::string& token) {
        // The 11 is the length of "requestkey=". A GUID has hyphens but no underscore, so the
        // first underscore after it ends the user part.
        auto start = token.find("requestkey=") + 11;
        return token.substr(start, token.find('_', start) - start);
    };
    EXPECT_EQ(user(first).size(), 36u);
    EXPECT_NE(user(first), user(second));
}

using RankReply::Parse;
using RankReply::Read;

TEST(RankRecordsTest, ADayBoardWithoutSpeedsHasNoSpeedListAndTakesNumbersAsTexts) {
    auto board = Read<ServerAllRankData_Daily>(Parse(
        R"({"Rank":[{"UserID":"a","Username":"Ann","Day_Score":900,"PhotoID":{"Avatar":"3"},"Extra":true}],"Status":"ok"})"));
    ASSERT_TRUE(board.Rank);
    EXPECT_FALSE(board.RankTime.has_value());
    EXPECT_EQ((*board.Rank)[0].Day_Score, "900");
    EXPECT_EQ((*board.Rank)[0].Country, std::nullopt);
    EXPECT_EQ((*board.Rank)[0].PhotoID->at("Avatar"), "3");
}

TEST(RankRecordsTest, NeighbourCountsComeFromEachFirstRowAndAnEmptyListLeavesNone) {
    auto n = Read<PersonalNeighborRankData>(
        Parse(R"({"RankDay":[],"RankMonth":[{"Username":"A","RankMonth":"0","RankMon_User":"41"},{"Username":"B"}]})"));
    // The counts are taken from lists that Read has already filled. The first month row holds 41,
    // while an empty day list and an absent all-time list both leave no number.
    n.ProcessTotalNumber();
    EXPECT_EQ(n.RankDayNumber, std::nullopt);
    EXPECT_EQ(n.RankMonthNumber, "41");
    EXPECT_EQ(n.RankHisNumber, std::nullopt);
}

TEST(RankRecordsTest, PastSeasonsKeepTheRepliesOrder) {
    auto past = Read<ServerAllRankData_SeasonHistory_Score>(
        Parse(R"({"season_9_score":[{"Week_Score":"5"}],"season_10_score":[],"season_2_score":[]})"));
    // The order 9, 10, 2 is neither alphabetical nor numerical, so a container that sorts its keys
    // would fail here.
    EXPECT_EQ(past.seasons, (std::vector<std::string>{"season_9_score", "season_10_score", "season_2_score"}));
    EXPECT_EQ(past.ranks.at("season_9_score")[0].Week_Score, "5");
    auto none = Read<ServerAllRankData_SeasonHistory_Integral>(Parse("{}"));
    EXPECT_TRUE(none.seasons.empty());
    EXPECT_TRUE(none.ranks.empty());
}

TEST(RankRecordsTest, TextThatDoesNotFitIsAnError) {
    // In turn: no text, a cut-off object, an array for the record, an object for a list and an
    // object for a text field.
    const char* bad[] = {"", "{", "[]", R"({"Rank":{}})", R"({"Rank":[{"Day_Score":{}}]})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read<ServerAllRankData_Daily>(Parse(text)), RankReply::RankReplyError);
    }
}

}  // namespace
