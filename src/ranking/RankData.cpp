#include "ranking/RankData.h"

namespace GameRank {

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
