#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ranking/RankData.h"

namespace rankpages {

// A board page of players given as (name, score), each with the id "id-" + name.
inline GameRank::RankData Page(std::string title, const std::vector<std::pair<std::string, std::string>>& players) {
    std::vector<std::string> scores;
    std::vector<UserCommonRankData> rows;
    for (const auto& [name, score] : players) {
        UserCommonRankData row;
        row.UserID = "id-" + name;
        row.Username = name;
        rows.push_back(row);
        scores.push_back(score);
    }
    return GameRank::RankData(std::move(title), std::move(scores), std::move(rows));
}

}  // namespace rankpages
