#pragma once
#include <map>
#include <string>
#include <vector>

#include "config/cfg/Enums.h"
#include "player/NorAvatarSaveData.h"
#include "ranking/ServerRankData.h"

namespace GameRank {

// What one page of a leaderboard widget shows: a title, one score text per row and the rows (player id,
// name, country, avatar parts), in the same order, best first. Board pages copy the reply's rows as they
// came; a null row list gives a page with two empty lists. Plain data.
class RankData {
public:
    RankData() = default;
    RankData(std::string name, std::vector<std::string> scores, std::vector<UserCommonRankData> data);
    // One of the player's own best-score lists: every row is the player, each with its own copy of the
    // avatar parts (kind name to id text), or none when `photoid` is null.
    RankData(std::string name, std::vector<std::string> scores, const std::string& userName, const std::string& userID,
             const std::map<cfg::AvatarType, NorAvatarSaveData>* photoid);
    RankData(std::string name, const RankRows<OneUserScoreData_Daily>& Rank);
    RankData(std::string name, const RankRows<OneUserSpeedData_Daily>& Rank_Speed);
    RankData(std::string name, const RankRows<OneUserScoreData_Month>& Rank);
    RankData(std::string name, const RankRows<OneUserSpeedData_Month>& Rank_Speed);
    RankData(std::string name, const RankRows<OneUserScoreData_HistoryBest>& Rank);
    RankData(std::string name, const RankRows<OneUserSpeedData_HistoryBest>& Rank_Speed);
    RankData(std::string name, const RankRows<OneUserIntegralData>& Rank);

    // Puts the player's personal best (the personal page's first score and row) into a server page at the
    // first place whose score is not above it, unless the player is already on it. A score text that is not
    // a whole number leaves the page unchanged; false then or when nothing was put in.
    static bool RankTemporaryReplacementPatch(RankData* rankDatas_Server, const RankData* rankDatas_Personal);

    std::string name;
    std::vector<std::string> scores;
    std::vector<UserCommonRankData> data;

private:
    template <class Row>
    void Fill(const RankRows<Row>& rows, const RankReplyText Row::*value);
};

}  // namespace GameRank
