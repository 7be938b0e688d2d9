#include "ranking/RankData.h"

#include "ranking/ServerRankData.h"

namespace GameRank {

namespace {

template <class Row>
void AppendRows(const RankRows<Row>& rows, const RankText Row::*score, std::vector<ServerRankRow>& out) {
    if (!rows) return;
    for (const Row& r : *rows)
        out.push_back(ServerRankRow{r.UserID.value_or(""), r.Username.value_or(""), r.Country.value_or(""), (r.*score).value_or("")});
}

}  // namespace

std::vector<ServerRankRow> ScoreRowsOf(const ServerRankData* board) {
    std::vector<ServerRankRow> out;
    if (const auto* d = dynamic_cast<const ServerAllRankData_Daily*>(board))
        AppendRows(d->Rank, &OneUserScoreData_Daily::Day_Score, out);
    else if (const auto* m = dynamic_cast<const ServerAllRankData_Month*>(board))
        AppendRows(m->Rank, &OneUserScoreData_Month::Month_Score, out);
    else if (const auto* h = dynamic_cast<const ServerAllRankData_HistoryBest*>(board))
        AppendRows(h->Rank, &OneUserScoreData_HistoryBest::History_Score, out);
    return out;
}

RankData::RankData(std::string title, const std::vector<ServerRankRow>* rows) : title(std::move(title)) {
    if (!rows) return;
    this->rows = *rows;
    scoreTexts.reserve(rows->size());
    for (const ServerRankRow& row : *rows) scoreTexts.push_back(row.Score);
}

RankData::RankData(std::string title, const std::vector<std::string>& scores, const std::string& userName,
                   const std::string& userId)
    : title(std::move(title)), scoreTexts(scores) {
    rows.reserve(scores.size());
    for (const std::string& score : scores) rows.push_back(ServerRankRow{userId, userName, "", score});
}

}  // namespace GameRank
