#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The records the ranking service's replies are read into. Every scalar of a reply is a text (numbers too);
// a member the reply lacks stays none; members no record declares are skipped. Rows keep the service's
// order.
using RankReplyText = std::optional<std::string>;
// Avatar kind name -> avatar id as decimal text.
using RankPhotoID = std::optional<std::map<std::string, std::string>>;

// Common base of the board records, so that one request can answer with any of them.
struct ServerRankData {
    virtual ~ServerRankData() = default;
};

struct UserCommonRankData {
    RankReplyText UserID;
    RankReplyText Username;
    RankReplyText Country;
    RankPhotoID PhotoID;
};

struct OneUserScoreData_Daily : UserCommonRankData {
    RankReplyText Day_Score;
};
struct OneUserSpeedData_Daily : UserCommonRankData {
    RankReplyText Day_Speed;
};
struct OneUserScoreData_Month : UserCommonRankData {
    RankReplyText Month_Score;
};
struct OneUserSpeedData_Month : UserCommonRankData {
    RankReplyText Mon_Speed;
};
struct OneUserScoreData_HistoryBest : UserCommonRankData {
    RankReplyText History_Score;
};
struct OneUserSpeedData_HistoryBest : UserCommonRankData {
    RankReplyText His_Speed;
};
struct OneUserIntegralData : UserCommonRankData {
    RankReplyText Integral;
};
struct OneUserScoreData_SeasonWeek : UserCommonRankData {
    RankReplyText Week_Score;
};
struct OneUserIntegralData_SeasonWeek : UserCommonRankData {
    RankReplyText Integral;
};

template <class Row>
using RankRows = std::optional<std::vector<Row>>;

struct ServerAllRankData_Daily : ServerRankData {
    RankRows<OneUserScoreData_Daily> Rank;
    RankRows<OneUserSpeedData_Daily> RankTime;
};
struct ServerAllRankData_Month : ServerRankData {
    RankRows<OneUserScoreData_Month> Rank;
    RankRows<OneUserSpeedData_Month> RankTime;
};
struct ServerAllRankData_HistoryBest : ServerRankData {
    RankRows<OneUserScoreData_HistoryBest> Rank;
    RankRows<OneUserSpeedData_HistoryBest> RankTime;
};
struct ServerAllRankData_Integral : ServerRankData {
    RankRows<OneUserIntegralData> Rank;
};
struct ServerAllRankData_SeasonWeek_Integral : ServerRankData {
    RankRows<OneUserIntegralData_SeasonWeek> Rank;
};
struct ServerAllRankData_SeasonWeek_Score : ServerRankData {
    RankRows<OneUserScoreData_SeasonWeek> Rank;
};

// The player's places (day, month, all time) and scores on the same boards.
struct ServerUserRankData {
    RankReplyText UserID, Username, Country, RankHistory, RankDay, RankMonth, History_Score, Month_Score, Day_Score,
        Score;
};
struct PersonalAllRankData : ServerRankData {
    std::optional<ServerUserRankData> Rank;
};

struct Server_SeasonNow_UserRank : ServerRankData {
    RankReplyText Week_Score, RankWeek_Score, Week_Integral, RankWeek_Integral, Username, Country;
};

// The player's places after a score post; RankDay_User is the number of players on today's board.
struct ServerPostScoreResult {
    RankReplyText Username, Score, RankDay, RankMonth, RankHis, Rankfen, RankDay_User;
};
struct Parent_ServerPostScoreResult {
    std::optional<ServerPostScoreResult> Rank;
};

struct ServerSeasonName {
    ServerSeasonName(std::string season_score, std::string season_integral)
        : season_score(std::move(season_score)), season_integral(std::move(season_integral)) {}
    std::string season_score;
    std::string season_integral;
};

// Neighbour rows: the value on the board, the row's place ("0": an empty place) and the board's player count.
struct ServerUserNeighbor_DayRankData {
    RankReplyText Username, Country;
    RankPhotoID PhotoID;
    RankReplyText Day_Score, RankDay, RankDay_User;
};
struct ServerUserNeighbor_DaySpeedRankData {
    RankReplyText Username;
    RankPhotoID PhotoID;
    RankReplyText Country, Day_Speed, RankSpeedDay, RankSpeedDay_User;
};
struct ServerUserNeighbor_MonthRankData {
    RankReplyText Username;
    RankPhotoID PhotoID;
    RankReplyText Country, Month_Score, RankMonth, RankMon_User;
};
struct ServerUserNeighbor_MonthSpeedRankData {
    RankReplyText Username, Country;
    RankPhotoID PhotoID;
    RankReplyText Mon_Speed, RankSpeedMon, RankSpeedMon_User;
};
struct ServerUserNeighbor_HistoryRankData {
    RankReplyText Username, Country;
    RankPhotoID PhotoID;
    RankReplyText History_Score, RankHis, RankHis_User;
};
struct ServerUserNeighbor_HistorySpeedRankData {
    RankReplyText Username, Country;
    RankPhotoID PhotoID;
    RankReplyText His_Speed, RankSpeedHis, RankSpeedHis_User;
};

// The rows around the player on each board (above, the player, below).
struct PersonalNeighborRankData : ServerRankData {
    RankRows<ServerUserNeighbor_DayRankData> RankDay;
    RankRows<ServerUserNeighbor_MonthRankData> RankMonth;
    RankRows<ServerUserNeighbor_HistoryRankData> RankHis;
    RankRows<ServerUserNeighbor_DaySpeedRankData> RankSpeedDay;
    RankRows<ServerUserNeighbor_MonthSpeedRankData> RankSpeedMonth;
    RankRows<ServerUserNeighbor_HistorySpeedRankData> RankSpeedHis;

    RankReplyText RankDayNumber, RankMonthNumber, RankHisNumber;

    // The player counts of the day, month and all-time boards, from each first row; a missing or empty
    // array leaves its count as it was.
    void ProcessTotalNumber();
};

// Past seasons, newest first: `seasons` lists the keys of `ranks` in the reply's member order.
struct ServerAllRankData_SeasonHistory_Score : ServerRankData {
    explicit ServerAllRankData_SeasonHistory_Score(
        std::vector<std::pair<std::string, std::vector<OneUserScoreData_SeasonWeek>>> ranks);
    std::map<std::string, std::vector<OneUserScoreData_SeasonWeek>> ranks;
    std::vector<std::string> seasons;
};
struct ServerAllRankData_SeasonHistory_Integral : ServerRankData {
    explicit ServerAllRankData_SeasonHistory_Integral(
        std::vector<std::pair<std::string, std::vector<OneUserIntegralData_SeasonWeek>>> ranks);
    std::map<std::string, std::vector<OneUserIntegralData_SeasonWeek>> ranks;
    std::vector<std::string> seasons;
};

// Reading replies. Each throws RankReplyError for text that does not fit the record (not JSON, or a
// member of the wrong kind); the helper turns that into an error log and none.
namespace RankReply {

struct RankReplyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::ordered_json;

Json Parse(const std::string& text);

template <class T>
T Read(const Json& j);

}  // namespace RankReply
