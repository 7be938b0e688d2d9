/*
 * Turns the service's neighbour rows into one common form, whatever period or measure they came
 * from. Each constructor names the score and rank fields of its row type, and Fill copies the rows
 * in order, building one entry per row with its avatar parts resolved.
 */
#include "ranking/RankData_UserNeighbor.h"

#include <utility>

#include "player/AvatarLoader.h"
#include "player/ItemManager.h"

namespace GameRank {

// The default parts are laid down first and the row's own parts then replace them kind by kind. A
// row that names only one kind therefore keeps the defaults for the others.
RankData_UserNeighbor_Single::RankData_UserNeighbor_Single(std::string username, std::string country,
                                                           const std::map<std::string, std::string>* avatarDic_Str,
                                                           std::string score, std::string rank)
    : Username(std::move(username)), Country(std::move(country)), Score(std::move(score)), Rank(std::move(rank)) {
    if (ItemManager* items = ItemManager::Instance()) avatarDic = items->GetDefaultAvatar();
    if (!avatarDic_Str) return;
    for (const auto& [kind, row] : AvatarLoader::PartsOf(*avatarDic_Str)) avatarDic[kind] = row;
}

// A missing rank is read as "0", the mark of an empty place, while a missing name, country or
// score becomes an empty text. The avatar map is passed by pointer and read during construction,
// so the entry keeps no link to the reply.
template <class Row>
void RankData_UserNeighbor::Fill(const RankRows<Row>& rows, const RankReplyText Row::*score,
                                 const RankReplyText Row::*rank) {
    if (!rows) return;
    for (const Row& r : *rows)
        datas.emplace_back(r.Username.value_or(""), r.Country.value_or(""), r.PhotoID ? &*r.PhotoID : nullptr,
                           (r.*score).value_or(""), (r.*rank).value_or("0"));
}

// The kind is stored as given and not compared with the row type, so the caller must pass the one
// that matches.
RankData_UserNeighbor::RankData_UserNeighbor(const RankRows<ServerUserNeighbor_DayRankData>& rows, RankType_Time kind)
    : rankType_Time(kind) {
    Fill(rows, &ServerUserNeighbor_DayRankData::Day_Score, &ServerUserNeighbor_DayRankData::RankDay);
}
RankData_UserNeighbor::RankData_UserNeighbor(const RankRows<ServerUserNeighbor_MonthRankData>& rows, RankType_Time kind)
    : rankType_Time(kind) {
    Fill(rows, &ServerUserNeighbor_MonthRankData::Month_Score, &ServerUserNeighbor_MonthRankData::RankMonth);
}
RankData_UserNeighbor::RankData_UserNeighbor(const RankRows<ServerUserNeighbor_HistoryRankData>& rows,
                                             RankType_Time kind)
    : rankType_Time(kind) {
    Fill(rows, &ServerUserNeighbor_HistoryRankData::History_Score, &ServerUserNeighbor_HistoryRankData::RankHis);
}
// In the speed variants Score holds the time text; nothing in the entry itself tells it from a
// points score.
RankData_UserNeighbor::RankData_UserNeighbor(const RankRows<ServerUserNeighbor_DaySpeedRankData>& rows,
                                             RankType_Time kind)
    : rankType_Time(kind) {
    Fill(rows, &ServerUserNeighbor_DaySpeedRankData::Day_Speed, &ServerUserNeighbor_DaySpeedRankData::RankSpeedDay);
}
RankData_UserNeighbor::RankData_UserNeighbor(const RankRows<ServerUserNeighbor_MonthSpeedRankData>& rows,
                                             RankType_Time kind)
    : rankType_Time(kind) {
    Fill(rows, &ServerUserNeighbor_MonthSpeedRankData::Mon_Speed, &ServerUserNeighbor_MonthSpeedRankData::RankSpeedMon);
}
RankData_UserNeighbor::RankData_UserNeighbor(const RankRows<ServerUserNeighbor_HistorySpeedRankData>& rows,
                                             RankType_Time kind)
    : rankType_Time(kind) {
    Fill(rows, &ServerUserNeighbor_HistorySpeedRankData::His_Speed,
         &ServerUserNeighbor_HistorySpeedRankData::RankSpeedHis);
}

}  // namespace GameRank
