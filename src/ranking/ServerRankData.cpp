/*
 * Turns the text of a leaderboard reply into typed records. Parse makes the JSON tree, and the
 * Read specializations pull named members out of it through the helpers Text, Photo, Object and
 * Rows. A member that is absent or null becomes an empty optional, while one of the wrong shape
 * throws RankReplyError and ends the whole read. Two steps follow the plain reading:
 * ProcessTotalNumber derives player counts from neighbour rows, and TakeSeasons sorts past seasons
 * into a lookup map and an order list.
 */
#include "ranking/ServerRankData.h"

#include "app/JsonHelper.h"

namespace RankReply {
namespace {

// Being noreturn lets Text and Parse end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& what) { throw RankReplyError(what); }

// Texts are texts; numbers and flags are taken as their text, since the service may send either.
RankReplyText Text(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return std::nullopt;
    // Strings go through get, because dump would keep the JSON quotes around them. In the next
    // line dump turns 12 into "12" and true into "true".
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    Fail(std::string("member ") + key + " is not a text");
}

// Stricter than Text inside the object: a flag or a null value there throws, though a null or
// missing object as a whole is just absent. An empty object gives an empty map, which still counts
// as present.
RankPhotoID Photo(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return std::nullopt;
    if (!it->is_object()) Fail(std::string("member ") + key + " is not an object");
    std::map<std::string, std::string> out;
    for (auto m = it->begin(); m != it->end(); ++m) {
        if (m->is_string())
            out[m.key()] = m->get<std::string>();
        else if (m->is_number())
            out[m.key()] = m->dump();
        else
            Fail(std::string("member ") + key + "." + m.key() + " is not a text");
    }
    return out;
}

// Hands back a reference to its own argument, so the result is valid only as long as j is. The
// second argument serves the error message alone.
const Json& Object(const Json& j, const char* what) {
    if (!j.is_object()) Fail(std::string(what) + " is not a JSON object");
    return j;
}

template <class Row>
RankRows<Row> Rows(const Json& o, const char* key) {
    // Absent and empty stay distinct: a missing or null member gives nullopt, [] gives a vector of
    // no rows. One bad row throws out of the loop, so no partial board is returned.
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) Fail(std::string("member ") + key + " is not an array");
    std::vector<Row> rows;
    rows.reserve(it->size());
    for (const Json& r : *it) rows.push_back(Read<Row>(r));
    return rows;
}

// Fills the part that the plain board rows share; CommonRow adds the one value that differs by
// board. Neighbour rows do not come through here.
void Common(UserCommonRankData& r, const Json& o) {
    r.UserID = Text(o, "UserID");
    r.Username = Text(o, "Username");
    r.Country = Text(o, "Country");
    r.PhotoID = Photo(o, "PhotoID");
}

// The member pointer says where the value goes and key says which JSON member it comes from;
// PLUMORA_ROW supplies both from one name.
template <class Row>
Row CommonRow(const Json& j, RankReplyText Row::*field, const char* key) {
    const Json& o = Object(j, "a board row");
    Row r;
    Common(r, o);
    r.*field = Text(o, key);
    return r;
}

}  // namespace

Json Parse(const std::string& text) {
    // An empty body gets its own message before the parser is tried. Parser exceptions are turned
    // into RankReplyError below, so a caller can handle bad syntax and bad shape alike. Whether
    // the root is an object is checked later, in Read.
    if (text.empty()) Fail("empty reply");
    try {
        return *JsonHelper::ToObject<Json>(text);
    } catch (const Json::exception& e) {
        Fail(std::string("reply is not JSON: ") + e.what());
    }
}

// One name serves as both the struct member and, through #field, the JSON key. Renaming a struct
// member therefore also changes the key that is looked up, and a key the service does not send
// reads as absent without an error.
#define PLUMORA_ROW(Type, field)                         \
    template <>                                          \
    Type Read<Type>(const Json& j) {                     \
        return CommonRow<Type>(j, &Type::field, #field); \
    }
// The value names are not uniform: month scores use Month_Score but month speeds Mon_Speed, and
// the two Integral rows share a key while staying separate types.
PLUMORA_ROW(OneUserScoreData_Daily, Day_Score)
PLUMORA_ROW(OneUserSpeedData_Daily, Day_Speed)
PLUMORA_ROW(OneUserScoreData_Month, Month_Score)
PLUMORA_ROW(OneUserSpeedData_Month, Mon_Speed)
PLUMORA_ROW(OneUserScoreData_HistoryBest, History_Score)
PLUMORA_ROW(OneUserSpeedData_HistoryBest, His_Speed)
PLUMORA_ROW(OneUserIntegralData, Integral)
PLUMORA_ROW(OneUserScoreData_SeasonWeek, Week_Score)
PLUMORA_ROW(OneUserIntegralData_SeasonWeek, Integral)
#undef PLUMORA_ROW

template <>
ServerAllRankData_Daily Read<ServerAllRankData_Daily>(const Json& j) {
    // One reply carries two boards, scores under "Rank" and speeds under "RankTime". Either can be
    // absent without affecting the other. The month and all-time readers use the same two keys
    // with their own row types.
    const Json& o = Object(j, "the day board");
    ServerAllRankData_Daily r;
    r.Rank = Rows<OneUserScoreData_Daily>(o, "Rank");
    r.RankTime = Rows<OneUserSpeedData_Daily>(o, "RankTime");
    return r;
}

template <>
ServerAllRankData_Month Read<ServerAllRankData_Month>(const Json& j) {
    const Json& o = Object(j, "the month board");
    ServerAllRankData_Month r;
    r.Rank = Rows<OneUserScoreData_Month>(o, "Rank");
    r.RankTime = Rows<OneUserSpeedData_Month>(o, "RankTime");
    return r;
}

template <>
ServerAllRankData_HistoryBest Read<ServerAllRankData_HistoryBest>(const Json& j) {
    const Json& o = Object(j, "the all-time board");
    ServerAllRankData_HistoryBest r;
    r.Rank = Rows<OneUserScoreData_HistoryBest>(o, "Rank");
    r.RankTime = Rows<OneUserSpeedData_HistoryBest>(o, "RankTime");
    return r;
}

template <>
ServerAllRankData_Integral Read<ServerAllRankData_Integral>(const Json& j) {
    // The victory-point and season replies hold a single board, so only "Rank" is read.
    ServerAllRankData_Integral r;
    r.Rank = Rows<OneUserIntegralData>(Object(j, "the victory-point board"), "Rank");
    return r;
}

template <>
ServerAllRankData_SeasonWeek_Integral Read<ServerAllRankData_SeasonWeek_Integral>(const Json& j) {
    ServerAllRankData_SeasonWeek_Integral r;
    r.Rank = Rows<OneUserIntegralData_SeasonWeek>(Object(j, "the season board"), "Rank");
    return r;
}

template <>
ServerAllRankData_SeasonWeek_Score Read<ServerAllRankData_SeasonWeek_Score>(const Json& j) {
    ServerAllRankData_SeasonWeek_Score r;
    r.Rank = Rows<OneUserScoreData_SeasonWeek>(Object(j, "the season board"), "Rank");
    return r;
}

template <>
ServerUserRankData Read<ServerUserRankData>(const Json& j) {
    // Ranks and scores stay texts here; nothing checks that they are numeric, so code that
    // calculates with them has to convert them itself.
    const Json& o = Object(j, "the personal ranks");
    ServerUserRankData r;
    r.UserID = Text(o, "UserID");
    r.Username = Text(o, "Username");
    r.Country = Text(o, "Country");
    r.RankHistory = Text(o, "RankHistory");
    r.RankDay = Text(o, "RankDay");
    r.RankMonth = Text(o, "RankMonth");
    r.History_Score = Text(o, "History_Score");
    r.Month_Score = Text(o, "Month_Score");
    r.Day_Score = Text(o, "Day_Score");
    r.Score = Text(o, "Score");
    return r;
}

template <>
PersonalAllRankData Read<PersonalAllRankData>(const Json& j) {
    const Json& o = Object(j, "the personal ranks reply");
    PersonalAllRankData r;
    // A missing or null "Rank" is accepted and leaves r.Rank untouched; one that is present but
    // not an object throws from the nested Read.
    auto it = o.find("Rank");
    if (it != o.end() && !it->is_null()) r.Rank = Read<ServerUserRankData>(*it);
    return r;
}

template <>
Server_SeasonNow_UserRank Read<Server_SeasonNow_UserRank>(const Json& j) {
    // Holds the player's value and place for both season boards, each read on its own, so one
    // board's pair can be absent while the other's is filled.
    const Json& o = Object(j, "the season place");
    Server_SeasonNow_UserRank r;
    r.Week_Score = Text(o, "Week_Score");
    r.RankWeek_Score = Text(o, "RankWeek_Score");
    r.Week_Integral = Text(o, "Week_Integral");
    r.RankWeek_Integral = Text(o, "RankWeek_Integral");
    r.Username = Text(o, "Username");
    r.Country = Text(o, "Country");
    return r;
}

template <>
ServerPostScoreResult Read<ServerPostScoreResult>(const Json& j) {
    const Json& o = Object(j, "the score post's Rank");
    ServerPostScoreResult r;
    r.Username = Text(o, "Username");
    r.Score = Text(o, "Score");
    r.RankDay = Text(o, "RankDay");
    r.RankMonth = Text(o, "RankMonth");
    r.RankHis = Text(o, "RankHis");
    r.Rankfen = Text(o, "Rankfen");
    r.RankDay_User = Text(o, "RankDay_User");
    return r;
}

template <>
Parent_ServerPostScoreResult Read<Parent_ServerPostScoreResult>(const Json& j) {
    const Json& o = Object(j, "the score post reply");
    Parent_ServerPostScoreResult r;
    // The result sits one level down, under "Rank". As in the personal ranks reply, its absence is
    // not an error.
    auto it = o.find("Rank");
    if (it != o.end() && !it->is_null()) r.Rank = Read<ServerPostScoreResult>(*it);
    return r;
}

// The parameters score, rank and count also replace the member names after "r.", so each type is
// filled through its own members. For the first use below, r.count becomes r.RankDay_User and its
// key "RankDay_User".
#define PLUMORA_NEIGHBOUR(Type, score, rank, count)   \
    template <>                                       \
    Type Read<Type>(const Json& j) {                  \
        const Json& o = Object(j, "a neighbour row"); \
        Type r;                                       \
        r.Username = Text(o, "Username");             \
        r.Country = Text(o, "Country");               \
        r.PhotoID = Photo(o, "PhotoID");              \
        r.score = Text(o, #score);                    \
        r.rank = Text(o, #rank);                      \
        r.count = Text(o, #count);                    \
        return r;                                     \
    }
PLUMORA_NEIGHBOUR(ServerUserNeighbor_DayRankData, Day_Score, RankDay, RankDay_User)
PLUMORA_NEIGHBOUR(ServerUserNeighbor_DaySpeedRankData, Day_Speed, RankSpeedDay, RankSpeedDay_User)
PLUMORA_NEIGHBOUR(ServerUserNeighbor_MonthRankData, Month_Score, RankMonth, RankMon_User)
PLUMORA_NEIGHBOUR(ServerUserNeighbor_MonthSpeedRankData, Mon_Speed, RankSpeedMon, RankSpeedMon_User)
PLUMORA_NEIGHBOUR(ServerUserNeighbor_HistoryRankData, History_Score, RankHis, RankHis_User)
PLUMORA_NEIGHBOUR(ServerUserNeighbor_HistorySpeedRankData, His_Speed, RankSpeedHis, RankSpeedHis_User)
#undef PLUMORA_NEIGHBOUR

template <>
PersonalNeighborRankData Read<PersonalNeighborRankData>(const Json& j) {
    // Reads the six boards independently. The player counts are not set here; they need a call to
    // ProcessTotalNumber on the result.
    const Json& o = Object(j, "the neighbour reply");
    PersonalNeighborRankData r;
    r.RankDay = Rows<ServerUserNeighbor_DayRankData>(o, "RankDay");
    r.RankMonth = Rows<ServerUserNeighbor_MonthRankData>(o, "RankMonth");
    r.RankHis = Rows<ServerUserNeighbor_HistoryRankData>(o, "RankHis");
    r.RankSpeedDay = Rows<ServerUserNeighbor_DaySpeedRankData>(o, "RankSpeedDay");
    r.RankSpeedMonth = Rows<ServerUserNeighbor_MonthSpeedRankData>(o, "RankSpeedMonth");
    r.RankSpeedHis = Rows<ServerUserNeighbor_HistorySpeedRankData>(o, "RankSpeedHis");
    return r;
}

namespace {
// Here the keys are data: each member of the object is a season name with its rows. A null season
// throws, unlike a null board in Rows. Pairs in a vector keep the order in which the object is
// walked, which the record's constructor needs.
template <class Record, class Row>
Record SeasonHistory(const Json& j) {
    const Json& o = Object(j, "the past seasons");
    std::vector<std::pair<std::string, std::vector<Row>>> ranks;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it->is_array()) Fail("season " + it.key() + " is not an array");
        std::vector<Row> rows;
        for (const Json& r : *it) rows.push_back(Read<Row>(r));
        ranks.emplace_back(it.key(), std::move(rows));
    }
    return Record(std::move(ranks));
}
}  // namespace

template <>
ServerAllRankData_SeasonHistory_Score Read<ServerAllRankData_SeasonHistory_Score>(const Json& j) {
    // Both histories share this path and differ only in the record and row types.
    return SeasonHistory<ServerAllRankData_SeasonHistory_Score, OneUserScoreData_SeasonWeek>(j);
}

template <>
ServerAllRankData_SeasonHistory_Integral Read<ServerAllRankData_SeasonHistory_Integral>(const Json& j) {
    return SeasonHistory<ServerAllRankData_SeasonHistory_Integral, OneUserIntegralData_SeasonWeek>(j);
}

}  // namespace RankReply

// Each neighbour row carries its board's player count, so the first row is enough: a front row
// with RankDay_User "250" sets RankDayNumber to "250". An absent or empty board leaves its number
// as it was. The speed boards are not consulted.
void PersonalNeighborRankData::ProcessTotalNumber() {
    if (RankDay && !RankDay->empty()) RankDayNumber = RankDay->front().RankDay_User;
    if (RankMonth && !RankMonth->empty()) RankMonthNumber = RankMonth->front().RankMon_User;
    if (RankHis && !RankHis->empty()) RankHisNumber = RankHis->front().RankHis_User;
}

namespace {
template <class Row>
void TakeSeasons(std::vector<std::pair<std::string, std::vector<Row>>>& in,
                 std::map<std::string, std::vector<Row>>& ranks, std::vector<std::string>& seasons) {
    // The contains test must come before ranks[key], which inserts the key. A repeated key keeps
    // its first position but takes the later rows: season_2, season_1, season_2 gives the order
    // season_2, season_1, with the third entry's rows under season_2.
    for (auto& [key, rows] : in) {
        if (!ranks.contains(key)) seasons.push_back(key);
        ranks[key] = std::move(rows);
    }
}
}  // namespace

// Takes the list by value because TakeSeasons moves the rows out of it; a caller that passes a
// copy keeps its own rows.
ServerAllRankData_SeasonHistory_Score::ServerAllRankData_SeasonHistory_Score(
    std::vector<std::pair<std::string, std::vector<OneUserScoreData_SeasonWeek>>> in) {
    TakeSeasons(in, ranks, seasons);
}

ServerAllRankData_SeasonHistory_Integral::ServerAllRankData_SeasonHistory_Integral(
    std::vector<std::pair<std::string, std::vector<OneUserIntegralData_SeasonWeek>>> in) {
    TakeSeasons(in, ranks, seasons);
}
